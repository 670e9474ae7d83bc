// The accessibility page's arrows: where each step lands (ends held, values between steps, the
// instant speed after the fastest) and how a value is shown.
#include "game/ui/AccessibilitySteps.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Vendra::UI {
namespace {

using O = EAccessibilityOption;

std::string Polish(const std::string& key) {
    static const std::map<std::string, std::string> words = {{"A11y_On", "Tak"},
                                                             {"A11y_Off", "Nie"},
                                                             {"A11y_Instant", "Od razu"},
                                                             {"A11y_Times", "×{n}"},
                                                             {"A11y_Seconds", "{n} s"},
                                                             {"A11y_Percent", "{n}%"},
                                                             {"A11y_DecimalMark", ","},
                                                             {"A11y_Font_Default", "Zwykła"},
                                                             {"A11y_Font_Dyslexic", "Dysleksja"}};
    const auto it = words.find(key);
    return it == words.end() ? key : it->second;
}

TEST(AccessibilityStepsTest, ArrowsStepThroughTheValuesAndHoldAtTheEnds) {
    struct Case {
        O option;
        int from;
        int direction;
        int to;
    };
    const int instant = AccessibilityValues::kInstant;
    const Case cases[] = {
        {O::TextScale, 100, 1, 125},
        {O::TextScale, 200, 1, 200},
        {O::TextScale, 100, -1, 100},
        {O::TextScale, 130, 1, 150},
        {O::TextScale, 130, -1, 125},
        {O::TextSpeed, 400, 1, instant},
        {O::TextSpeed, instant, 1, instant},
        {O::TextSpeed, instant, -1, 400},
        {O::TextSpeed, 50, -1, 50},
        {O::AutoAdvance, 0, 1, 200},
        {O::AutoAdvance, 200, -1, 0},
        {O::MusicVolume, 100, 1, 100},
        {O::MusicVolume, 0, -1, 0},
        {O::MusicVolume, 55, 1, 60},
        {O::HighContrast, 0, 1, 1},
        {O::HighContrast, 1, 1, 1},
        {O::Font, 1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AccessibilitySteps::NameKey(c.option) + " from " + std::to_string(c.from));
        EXPECT_EQ(AccessibilitySteps::Step(c.option, c.from, c.direction), c.to);
    }
}

TEST(AccessibilityStepsTest, EveryOptionReadsAndWritesItsOwnField) {
    for (int i = 0; i <= static_cast<int>(O::MonoAudio); ++i) {
        const auto option = static_cast<O>(i);
        SCOPED_TRACE(AccessibilitySteps::NameKey(option));
        AccessibilityValues values;
        const int last = AccessibilitySteps::Steps(option).back();
        const int first = AccessibilitySteps::Steps(option).front();
        const int other = AccessibilitySteps::Get(values, option) == last ? first : last;
        AccessibilitySteps::Put(values, option, other);
        EXPECT_EQ(AccessibilitySteps::Get(values, option), other);
        for (int j = 0; j <= static_cast<int>(O::MonoAudio); ++j) {
            const auto otherOption = static_cast<O>(j);
            if (otherOption != option) {
                EXPECT_EQ(AccessibilitySteps::Get(values, otherOption),
                          AccessibilitySteps::Get(AccessibilityValues{}, otherOption))
                    << "the write reached " << AccessibilitySteps::NameKey(otherOption);
            }
        }
    }
}

TEST(AccessibilityStepsTest, ValuesAreShownInTheLanguagesWords) {
    struct Case {
        O option;
        int value;
        const char* shown;
    };
    const Case cases[] = {
        {O::TextScale, 150, "150%"},
        {O::TextSpeed, 150, "×1,5"},
        {O::TextSpeed, 75, "×0,75"},
        {O::TextSpeed, 200, "×2"},
        {O::TextSpeed, AccessibilityValues::kInstant, "Od razu"},
        {O::AutoAdvance, 0, "Nie"},
        {O::AutoAdvance, 300, "0,3 s"},
        {O::MonoAudio, 1, "Tak"},
        {O::Font, 1, "Dysleksja"},
        {O::VoiceVolume, 0, "0%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AccessibilitySteps::ValueText(c.option, c.value, &Polish), c.shown);
    }
    EXPECT_EQ(AccessibilitySteps::Role(O::MusicVolume), EAccessibilityRole::Slider);
    EXPECT_EQ(AccessibilitySteps::Role(O::Narration), EAccessibilityRole::Switch);
    EXPECT_EQ(AccessibilitySteps::NameKey(O::MusicVolume), "A11y_MusicVolume");
}

}  // namespace
}  // namespace Vendra::UI
