// What the web build lacks: it is built without threads, it cannot start programs, and its
// file systems have no named pipes.
#pragma once

#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define WAYSTRIKE_SKIP_ON_WEB(reason) GTEST_SKIP() << "not on the web build: " reason
#else
#define WAYSTRIKE_SKIP_ON_WEB(reason) static_cast<void>(0)
#endif
