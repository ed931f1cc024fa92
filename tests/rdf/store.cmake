# Tests of the triple store, its RDF/XML reader and the vocabularies.
orvane_add_test(tst_rdfnode ${CMAKE_CURRENT_LIST_DIR}/tst_rdfnode.cpp)
orvane_add_test(tst_rdfmodel ${CMAKE_CURRENT_LIST_DIR}/tst_rdfmodel.cpp)
orvane_add_test(tst_rdfmodelmaker ${CMAKE_CURRENT_LIST_DIR}/tst_rdfmodelmaker.cpp)
orvane_add_test(tst_rdfvocab ${CMAKE_CURRENT_LIST_DIR}/tst_rdfvocab.cpp)
orvane_add_test(tst_rdfvocablifetime ${CMAKE_CURRENT_LIST_DIR}/tst_rdfvocablifetime.cpp)
