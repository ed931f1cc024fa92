#ifndef ORVANE_NETWORK_AUTOTEST_P_H
#define ORVANE_NETWORK_AUTOTEST_P_H

#include "orvane_network_export.h"

// As in the core library: internals the tests reach are exported only from builds with tests.
#ifdef ORVANE_AUTOTEST_BUILD
#  define ORVANE_NETWORK_AUTOTEST_EXPORT ORVANE_NETWORK_EXPORT
#else
#  define ORVANE_NETWORK_AUTOTEST_EXPORT
#endif

#endif
