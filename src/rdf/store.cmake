# The triple store, its RDF/XML reader and the vocabularies.
target_sources(orvane_obj PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/node.cpp
    ${CMAKE_CURRENT_LIST_DIR}/nodevisitor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/property.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sequence.cpp
    ${CMAKE_CURRENT_LIST_DIR}/literal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/statement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/modelmaker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rdfvocab.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rssvocab.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rss09vocab.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dublincorevocab.cpp
    ${CMAKE_CURRENT_LIST_DIR}/syndicationvocab.cpp
    ${CMAKE_CURRENT_LIST_DIR}/contentvocab.cpp)

orvane_public_headers(rdf
    node.h
    nodevisitor.h
    resource.h
    property.h
    sequence.h
    literal.h
    statement.h
    model.h
    modelmaker.h
    rdfvocab.h
    rssvocab.h
    rss09vocab.h
    dublincorevocab.h
    syndicationvocab.h
    contentvocab.h)
