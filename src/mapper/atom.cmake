target_sources(orvane_obj PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/atommapper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/atommappertools.cpp
    ${CMAKE_CURRENT_LIST_DIR}/categoryatomimpl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/enclosureatomimpl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/feedatomimpl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/imageatomimpl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/itematomimpl.cpp)
