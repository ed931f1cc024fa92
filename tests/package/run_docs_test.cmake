# Installs the build in BUILD_DIR into a scratch prefix and hands the pages of PAGES (split by
# "|") to docblocks.py, which builds their code blocks against the installed package and runs
# their tool transcripts with the installed tool.
cmake_minimum_required(VERSION 3.16)
string(REPLACE "|" ";" PAGES "${PAGES}")
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot install ${BUILD_DIR}: ${err}")
endif()

# ORVANE_PACKAGE and ORVANE_LIBRARY_NAME, which is the tool's name too.
include(${BUILD_DIR}/OrvaneInstallNames.cmake)
set(tool_argument)
if(WITH_TOOL)
    set(tool_argument --tool ${prefix}/bin/${ORVANE_LIBRARY_NAME})
endif()
# Looked up when the test runs: make check installs python3 after configuring.
find_program(PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(PYTHON3 NAMES python3)
if(NOT PYTHON3)
    message(FATAL_ERROR "python3 is needed: scripts/install-deps.sh installs it")
endif()
execute_process(COMMAND ${PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/docblocks.py
        --source-dir ${SOURCE_DIR} --work-dir ${WORK_DIR} --prefix ${prefix} --package ${ORVANE_PACKAGE}
        --cmake ${CMAKE_COMMAND} --cxx ${CXX_COMPILER} "--cxx-flags=${EXTRA_FLAGS}" ${tool_argument} ${PAGES}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    string(REPLACE ";" ", " pages "${PAGES}")
    message(FATAL_ERROR "the code blocks of ${pages} failed")
endif()
