#pragma once
// Loads of a summary row and the text each document writes for them: blank for a load that
// is not a number, as the printed summary (formatFixed) leaves it; every other load in its
// general form.
#include <limits>

namespace vkt::testing {

struct SummaryLoadCase {
  float load;
  const char* text;
};
inline constexpr float kInfiniteLoad = std::numeric_limits<float>::infinity();
inline constexpr SummaryLoadCase kSummaryLoadCases[] = {
    {std::numeric_limits<float>::quiet_NaN(), ""}, {kInfiniteLoad, ""}, {-kInfiniteLoad, ""}, {1200, "1200"},
    {366.6667f, "366.6667"},                        {0, "0"},           {-50, "-50"}};

}  // namespace vkt::testing
