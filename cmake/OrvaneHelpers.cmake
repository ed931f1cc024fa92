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

# What the library targets share: names and versions, hidden symbols, moc, warnings, the stricter
# string conversions, and installation into the package's export set.
function(orvane_library_defaults target export_name output_name)
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${output_name}
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        EXPORT_NAME ${export_name}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        AUTOMOC ON)
    orvane_set_warnings(${target})
    target_compile_definitions(${target} PRIVATE
        QT_NO_URL_CAST_FROM_STRING
        QT_NO_CAST_FROM_ASCII
        QT_NO_CAST_TO_ASCII
        QT_NO_CAST_FROM_BYTEARRAY)
    install(TARGETS ${target} EXPORT ${ORVANE_PACKAGE}Targets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Devel
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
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
