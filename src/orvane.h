#ifndef ORVANE_ORVANE_H
#define ORVANE_ORVANE_H

// Every public header of the library.

#include "orvane_global.h"

#include "abstractparser.h"
#include "constants.h"
#include "datetools.h"
#include "documentsource.h"
#include "documentvisitor.h"
#include "elementwrapper.h"
#include "mapper.h"
#include "parsercollection.h"
#include "parsercollectionimpl.h"
#include "specificdocument.h"
#include "specificitem.h"
#include "specificitemvisitor.h"
#include "texttools.h"

#include "category.h"
#include "enclosure.h"
#include "feed.h"
#include "image.h"
#include "item.h"
#include "person.h"
#include "personimpl.h"

#include "rdf/contentvocab.h"
#include "rdf/document.h"
#include "rdf/dublincore.h"
#include "rdf/dublincorevocab.h"
#include "rdf/image.h"
#include "rdf/item.h"
#include "rdf/literal.h"
#include "rdf/model.h"
#include "rdf/modelmaker.h"
#include "rdf/node.h"
#include "rdf/nodevisitor.h"
#include "rdf/parser.h"
#include "rdf/property.h"
#include "rdf/rdfvocab.h"
#include "rdf/resource.h"
#include "rdf/resourcewrapper.h"
#include "rdf/rss09vocab.h"
#include "rdf/rssvocab.h"
#include "rdf/sequence.h"
#include "rdf/statement.h"
#include "rdf/syndicationinfo.h"
#include "rdf/syndicationvocab.h"
#include "rdf/textinput.h"

#endif
