# Warnings for the project's own targets only; generated and third-party code is left alone.
function(orvane_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        # Qt's logging macros pass an empty __VA_ARGS__, which clang's -Wpedantic reports.
        target_compile_options(${target} PRIVATE -Wno-gnu-zero-variadic-macro-arguments)
    endif()
    if(ORVANE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Installs public headers under include/Orvane/<subdir> and records them, so that a test can
# check that every installed header compiles on its own.
function(orvane_public_headers subdir)
    set(dest ${CMAKE_INSTALL_INCLUDEDIR}/Orvane)
    if(subdir)
        set(dest ${dest}/${subdir})
    endif()
    set(paths)
    foreach(header ${ARGN})
        list(APPEND paths ${CMAKE_CURRENT_SOURCE_DIR}/${header})
        if(subdir)
            set_property(GLOBAL APPEND PROPERTY ORVANE_PUBLIC_HEADERS ${subdir}/${header})
        else()
            set_property(GLOBAL APPEND PROPERTY ORVANE_PUBLIC_HEADERS ${header})
        endif()
    endforeach()
    install(FILES ${paths} DESTINATION ${dest} COMPONENT Devel)
endfunction()

# A QtTest executable registered with CTest. Tests link the shared library that is installed;
# the internals they test are exported from builds with tests (ORVANE_AUTOTEST_EXPORT).
function(orvane_add_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE orvane_test_support ${ORVANE_QT}::Test)
    orvane_set_warnings(${name})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    add_test(NAME ${name} COMMAND ${name})
endfunction()
