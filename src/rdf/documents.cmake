# The RSS 1.0 document model over the triple store, and the parser that builds it.
target_sources(orvane_obj PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/resourcewrapper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dublincore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/syndicationinfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textinput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/item.cpp
    ${CMAKE_CURRENT_LIST_DIR}/document.cpp
    ${CMAKE_CURRENT_LIST_DIR}/parser.cpp)

orvane_public_headers(rdf
    resourcewrapper.h
    dublincore.h
    syndicationinfo.h
    image.h
    textinput.h
    item.h
    document.h
    parser.h)
