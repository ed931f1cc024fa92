# Installs each build of ORVANE_BUILD_DIRS (one, or a Qt 5 and a Qt 6 build, split by "|") and builds the
# consumer against each installed package, through CMake and through pkg-config. With several
# builds, each is first installed alone to learn its files, which must not meet; then all go into
# one prefix, where every consumer must still build and run.
cmake_minimum_required(VERSION 3.16)
string(REPLACE "|" ";" ORVANE_BUILD_DIRS "${ORVANE_BUILD_DIRS}")
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "failed: ${ARGN}\n${out}\n${err}")
    endif()
endfunction()

# The files a build installs, relative to the prefix.
function(installed_files build_dir result_var)
    get_filename_component(name ${build_dir} NAME)
    set(alone ${WORK_DIR}/alone-${name})
    run(${CMAKE_COMMAND} --install ${build_dir} --prefix ${alone})
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${alone} ${alone}/*)
    set(${result_var} ${files} PARENT_SCOPE)
endfunction()

list(LENGTH ORVANE_BUILD_DIRS build_count)
if(build_count GREATER 1)
    set(seen)
    foreach(build_dir ${ORVANE_BUILD_DIRS})
        installed_files(${build_dir} files)
        foreach(file ${files})
            if(file IN_LIST seen)
                message(FATAL_ERROR "${build_dir} installs ${file}, which another build installs too")
            endif()
        endforeach()
        list(APPEND seen ${files})
    endforeach()
endif()

foreach(build_dir ${ORVANE_BUILD_DIRS})
    run(${CMAKE_COMMAND} --install ${build_dir} --prefix ${prefix})
endforeach()

file(GLOB_RECURSE private_headers ${prefix}/include/*_p.h)
if(private_headers)
    message(FATAL_ERROR "private headers installed: ${private_headers}")
endif()
file(WRITE ${WORK_DIR}/feed.xml "<rss version='2.0'><channel><title>Packaged</title></channel></rss>")
find_program(PKG_CONFIG pkg-config)
file(GLOB pc_dirs ${prefix}/lib*/pkgconfig ${prefix}/lib/*/pkgconfig)
string(REPLACE ";" ":" pc_path "${pc_dirs}")

foreach(build_dir ${ORVANE_BUILD_DIRS})
    # ORVANE_PACKAGE, ORVANE_LIBRARY_NAME, ORVANE_INSTALL_INCLUDEDIR, ORVANE_QT_MAJOR_VERSION
    unset(ORVANE_QML_INSTALL_DIR)
    include(${build_dir}/OrvaneInstallNames.cmake)
    foreach(header orvane.h orvane_export.h)
        if(NOT EXISTS ${prefix}/${ORVANE_INSTALL_INCLUDEDIR}/Orvane/${header})
            message(FATAL_ERROR "missing installed header ${ORVANE_INSTALL_INCLUDEDIR}/Orvane/${header}")
        endif()
    endforeach()

    set(consumer_dir ${WORK_DIR}/consumer-${ORVANE_PACKAGE})
    run(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE_DIR} -B ${consumer_dir} -DORVANE_PACKAGE=${ORVANE_PACKAGE}
        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${EXTRA_FLAGS}")
    run(${CMAKE_COMMAND} --build ${consumer_dir})

    # The consumer parses a feed given on its command line and prints what it found, and the Qt
    # it runs with.
    execute_process(COMMAND ${consumer_dir}/consumer ${WORK_DIR}/feed.xml
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ORVANE_PACKAGE} consumer failed (${result}): ${out} ${err}")
    endif()
    if(NOT out MATCHES "^Packaged\nQt ${ORVANE_QT_MAJOR_VERSION}\\.[0-9.]+\n$")
        message(FATAL_ERROR "${ORVANE_PACKAGE} consumer printed \"${out}\", expected the feed title \"Packaged\" "
                            "and Qt ${ORVANE_QT_MAJOR_VERSION}")
    endif()
    message(STATUS "${ORVANE_PACKAGE} consumer said: ${out}")

    # pkg-config users get the same headers and library.
    if(PKG_CONFIG)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_path}
            ${PKG_CONFIG} --cflags --libs ${ORVANE_LIBRARY_NAME}
            RESULT_VARIABLE result OUTPUT_VARIABLE flags ERROR_VARIABLE err)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "pkg-config does not know ${ORVANE_LIBRARY_NAME}: ${err}")
        endif()
        string(STRIP "${flags}" flags)
        separate_arguments(flag_list UNIX_COMMAND "${flags}")
        execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_path}
            ${PKG_CONFIG} --variable=libdir ${ORVANE_LIBRARY_NAME} OUTPUT_VARIABLE libdir)
        string(STRIP "${libdir}" libdir)
        set(pc_consumer ${WORK_DIR}/consumer-pc-${ORVANE_LIBRARY_NAME})
        run(${CXX_COMPILER} -std=c++17 -fPIC ${EXTRA_FLAGS} ${CONSUMER_SOURCE_DIR}/main.cpp -o ${pc_consumer}
            ${flag_list} -Wl,-rpath,${libdir})
        execute_process(COMMAND ${pc_consumer} ${WORK_DIR}/feed.xml RESULT_VARIABLE result OUTPUT_VARIABLE pc_out)
        if(NOT result EQUAL 0 OR NOT pc_out STREQUAL out)
            message(FATAL_ERROR "pkg-config consumer of ${ORVANE_LIBRARY_NAME} printed \"${pc_out}\" (${result})")
        endif()

        # The network library, where it was installed, has a .pc of its own that brings the core.
        if(EXISTS ${libdir}/lib${ORVANE_LIBRARY_NAME}-network.so)
            execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_path}
                ${PKG_CONFIG} --cflags --libs ${ORVANE_LIBRARY_NAME}-network
                RESULT_VARIABLE result OUTPUT_VARIABLE flags ERROR_VARIABLE err)
            if(NOT result EQUAL 0)
                message(FATAL_ERROR "pkg-config does not know ${ORVANE_LIBRARY_NAME}-network: ${err}")
            endif()
            string(STRIP "${flags}" flags)
            separate_arguments(flag_list UNIX_COMMAND "${flags}")
            set(pc_network_consumer ${WORK_DIR}/consumer-pc-${ORVANE_LIBRARY_NAME}-network)
            run(${CXX_COMPILER} -std=c++17 -fPIC -DCONSUMER_HAS_NETWORK ${EXTRA_FLAGS} ${CONSUMER_SOURCE_DIR}/main.cpp
                -o ${pc_network_consumer} ${flag_list} -Wl,-rpath,${libdir})
            execute_process(COMMAND ${pc_network_consumer} ${WORK_DIR}/feed.xml RESULT_VARIABLE result
                OUTPUT_VARIABLE pc_out)
            if(NOT result EQUAL 0 OR NOT pc_out STREQUAL out)
                message(FATAL_ERROR "pkg-config consumer of ${ORVANE_LIBRARY_NAME}-network printed \"${pc_out}\" (${result})")
            endif()
        endif()
    endif()

    # The QML module as installed: the build's Qt Quick Test cases against the prefix alone.
    set(qml_test ${build_dir}/tests/qml/tst_qmlfeedmodel)
    if(ORVANE_QML_INSTALL_DIR AND EXISTS ${qml_test})
        get_filename_component(qml_import_dir ${prefix}/${ORVANE_QML_INSTALL_DIR} DIRECTORY)
        if(NOT EXISTS ${qml_import_dir}/Orvane/qmldir)
            message(FATAL_ERROR "the QML module is not installed in ${qml_import_dir}/Orvane")
        endif()
        execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
                QML2_IMPORT_PATH=${qml_import_dir} QML_IMPORT_PATH=${qml_import_dir} ${qml_test}
            RESULT_VARIABLE result OUTPUT_VARIABLE qml_out ERROR_VARIABLE qml_err)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "the QML cases failed against the installed module ${qml_import_dir}:\n${qml_out}\n${qml_err}")
        endif()
        message(STATUS "${ORVANE_PACKAGE} QML module passed its cases from ${qml_import_dir}")
    endif()
endforeach()
