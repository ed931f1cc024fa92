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

#include "atom/category.h"
#include "atom/content.h"
#include "atom/entry.h"
#include "atom/entrydocument.h"
#include "atom/feeddocument.h"
#include "atom/generator.h"
#include "atom/link.h"
#include "atom/parser.h"
#include "atom/person.h"
#include "atom/source.h"

#endif
