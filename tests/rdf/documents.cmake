# The RSS 1.0 document model, the RDF parser and the mapping onto the feed model.
orvane_add_test(tst_rdfparser ${CMAKE_CURRENT_LIST_DIR}/tst_rdfparser.cpp)
orvane_add_test(tst_rdfdocument ${CMAKE_CURRENT_LIST_DIR}/tst_rdfdocument.cpp)
orvane_add_test(tst_rdfviews ${CMAKE_CURRENT_LIST_DIR}/tst_rdfviews.cpp)
orvane_add_test(tst_rdfmapping ${CMAKE_CURRENT_LIST_DIR}/tst_rdfmapping.cpp)
orvane_add_test(tst_rdfcorpus ${CMAKE_CURRENT_LIST_DIR}/tst_rdfcorpus.cpp)

# Item ordering cost per item at 500 and 50,000 items; a benchmark, so not run by ctest.
add_executable(bench_rdfitemorder ${CMAKE_CURRENT_LIST_DIR}/bench_rdfitemorder.cpp)
target_link_libraries(bench_rdfitemorder PRIVATE orvane_static Qt5::Test)
orvane_set_warnings(bench_rdfitemorder)
set_target_properties(bench_rdfitemorder PROPERTIES AUTOMOC ON)
