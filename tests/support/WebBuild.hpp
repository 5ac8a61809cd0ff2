// What the web build lacks: it is built without threads, and it cannot start programs.
#pragma once

#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define WAYSTRIKE_SKIP_ON_WEB(reason) GTEST_SKIP() << "not on the web build: " reason
#else
#define WAYSTRIKE_SKIP_ON_WEB(reason) static_cast<void>(0)
#endif
