target_sources(orvane_obj PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/rdfmapper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/feedrdfimpl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/itemrdfimpl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/imagerdfimpl.cpp)
