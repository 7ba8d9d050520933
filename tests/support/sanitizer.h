#pragma once
// Whether this build runs under AddressSanitizer, which replaces malloc, maps its own shadow
// memory and slows every instruction down: a test that measures one of these is skipped or
// given a wider budget there, and kept as it is in every other build.

namespace vkt {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// A CPU or time budget: three times as wide under the sanitizer, whose checks make the code
// two to ten times slower; still well below what a busy thread spends in the same time.
constexpr double sanitizerBudget(double budget) { return kAddressSanitizer ? budget * 3 : budget; }

}  // namespace vkt
