# The mapping of element-based RSS onto the format-independent model.
target_sources(orvane_obj PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/rss2mapper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/feedrss2impl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/itemrss2impl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/categoryrss2impl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/enclosurerss2impl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/imagerss2impl.cpp)
