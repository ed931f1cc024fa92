# The triple store, its RDF/XML reader and the vocabularies.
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
