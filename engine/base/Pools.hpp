// Whether the pools (the scene's objects and components, JSON values) keep what is freed for
// reuse. Sanitizer builds give every one back to the heap at once, so that a use after destroy
// is still caught there.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define WAYSTRIKE_POOLS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WAYSTRIKE_POOLS 0
#endif
#endif
#ifndef WAYSTRIKE_POOLS
#define WAYSTRIKE_POOLS 1
#endif

namespace Waystrike::Engine {

inline constexpr bool kPools = WAYSTRIKE_POOLS != 0;

}  // namespace Waystrike::Engine
