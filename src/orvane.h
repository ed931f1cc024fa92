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

#include "rss2/category.h"
#include "rss2/cloud.h"
#include "rss2/document.h"
#include "rss2/enclosure.h"
#include "rss2/image.h"
#include "rss2/item.h"
#include "rss2/parser.h"
#include "rss2/source.h"
#include "rss2/textinput.h"

#endif
