#ifndef ORVANE_AUTOTEST_P_H
#define ORVANE_AUTOTEST_P_H

#include <Orvane/orvane_global.h>

// Internals that the tests reach directly are exported only from builds that carry the tests;
// an installed library without them exports its public interface alone.
#ifdef ORVANE_AUTOTEST_BUILD
#  define ORVANE_AUTOTEST_EXPORT ORVANE_EXPORT
#else
#  define ORVANE_AUTOTEST_EXPORT
#endif

#endif
