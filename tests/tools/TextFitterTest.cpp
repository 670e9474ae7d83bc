// The fitter remembers its answers; a remembered answer must be the one a fresh fitter measures,
// for questions that differ in a single input (a key that left one out would answer with the
// other question's size).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextFitter.h"

namespace kq_content {
namespace {

struct Question {
    bool height;  // Height, else Width
    std::string text;
    float width;
    int fontSize;
    bool bold;
};

float Ask(TextFitter& fitter, const Question& q) {
    return q.height ? fitter.Height(q.text, q.width, q.fontSize, q.bold)
                    : fitter.Width(q.text, q.fontSize, q.bold);
}

TEST(TextFitterTest, RememberedAnswersAreWhatAFreshFitterMeasures) {
    const std::string text = "Let's find a quiet corner and breathe together for a moment.";
    const std::vector<Question> questions = {
        {true, text, 400.0f, 40, false},
        {true, text, 400.0f, 40, true},
        {true, text, 260.0f, 40, false},
        {true, text, 400.0f, 52, false},
        {true, text + " Now.", 400.0f, 40, false},
        {false, text, 0.0f, 40, false},
        {false, text, 0.0f, 40, true},
        {false, text, 0.0f, 52, false},
    };
    TextFitter remembering;
    ASSERT_TRUE(remembering.Ok());
    for (int round = 0; round < 2; ++round) {
        for (const Question& q : questions) {
            TextFitter fresh;
            EXPECT_EQ(Ask(remembering, q), Ask(fresh, q))
                << (q.height ? "height" : "width") << " of a " << q.fontSize << " px "
                << (q.bold ? "bold " : "") << "text " << q.width << " wide, round " << round;
        }
    }
    // The questions are told apart: none answers like its neighbour on the list.
    EXPECT_NE(Ask(remembering, questions[0]), Ask(remembering, questions[2]));
    EXPECT_NE(Ask(remembering, questions[5]), Ask(remembering, questions[6]));
}

}  // namespace
}  // namespace kq_content
