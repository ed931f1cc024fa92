file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "failed: ${ARGN}\n${out}\n${err}")
    endif()
endfunction()

run(${CMAKE_COMMAND} --install ${ORVANE_BUILD_DIR} --prefix ${prefix})

foreach(header orvane.h orvane_export.h)
    if(NOT EXISTS ${prefix}/include/Orvane/${header})
        message(FATAL_ERROR "missing installed header ${header}")
    endif()
endforeach()
file(GLOB_RECURSE private_headers ${prefix}/include/*_p.h)
if(private_headers)
    message(FATAL_ERROR "private headers installed: ${private_headers}")
endif()

run(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE_DIR} -B ${WORK_DIR}/consumer
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${EXTRA_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)

# The consumer parses a feed given on its command line and prints what it found.
file(WRITE ${WORK_DIR}/feed.xml "<rss version='2.0'><channel><title>Packaged</title></channel></rss>")
execute_process(COMMAND ${WORK_DIR}/consumer/consumer ${WORK_DIR}/feed.xml
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "consumer failed (${result}): ${out} ${err}")
endif()
if(NOT out STREQUAL "Packaged\n")
    message(FATAL_ERROR "consumer printed \"${out}\", expected the feed title \"Packaged\"")
endif()
message(STATUS "consumer said: ${out}")

# pkg-config users get the same headers and library.
find_program(PKG_CONFIG pkg-config)
if(PKG_CONFIG)
    file(GLOB pc_dirs ${prefix}/lib*/pkgconfig ${prefix}/lib/*/pkgconfig)
    string(REPLACE ";" ":" pc_path "${pc_dirs}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_path}
        ${PKG_CONFIG} --cflags --libs orvane
        RESULT_VARIABLE result OUTPUT_VARIABLE flags ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "pkg-config does not know orvane: ${err}")
    endif()
    string(STRIP "${flags}" flags)
    separate_arguments(flag_list UNIX_COMMAND "${flags}")
    run(${CXX_COMPILER} -std=c++17 -fPIC ${EXTRA_FLAGS} ${CONSUMER_SOURCE_DIR}/main.cpp -o ${WORK_DIR}/consumer-pc ${flag_list})
endif()
