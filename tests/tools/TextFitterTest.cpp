// The text fitter remembers what it measured (a live build measures every text again on each
// save): a remembered measure must still answer for exactly the width, size and weight asked.
#include "TextFitter.h"

#include <gtest/gtest.h>

namespace kq_content {
namespace {

TEST(TextFitterTest, RememberedMeasuresKeepTheirWidthSizeAndWeight) {
    TextFitter fitter;
    ASSERT_TRUE(fitter.Ok());
    const char* text = "Her voice shakes, and the duvet is up to her nose. It is the third night.";
    const float wide = fitter.Height(text, 1400.0f, 40, false);
    const float narrow = fitter.Height(text, 300.0f, 40, false);
    EXPECT_GT(narrow, wide) << "a narrower box wraps to more lines";
    EXPECT_EQ(fitter.Height(text, 1400.0f, 40, false), wide);
    EXPECT_GT(fitter.Height(text, 1400.0f, 60, false), wide) << "a larger size needs more room";

    const float regular = fitter.Width("Try again", 40, false);
    EXPECT_GT(fitter.Width("Try again", 40, true), regular) << "bold is wider";
    EXPECT_GT(fitter.Width("Try again, please", 40, false), regular);
    EXPECT_EQ(fitter.Width("Try again", 40, false), regular);
}

}  // namespace
}  // namespace kq_content
