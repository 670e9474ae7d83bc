// Where a scene was left, as the preferences store keeps it: the stored text both ways, and every
// text that is not a point (broken, out of range, a path that is no level path) reads as none.
#include "game/scenes/ResumePoint.h"

#include <gtest/gtest.h>

#include "engine/platform/MemoryPrefs.h"

namespace Vendra::Scene {
namespace {

TEST(ResumePointTest, StoredTextReadsBackOrAsNoPointAtAll) {
    const ResumePoint point{"HandlingEmotions/Checkout", -1, 2, 5};
    // The text is compared byte for byte, so the key order and the lack of spaces are part of the
    // stored form.
    EXPECT_EQ(point.ToJson(),
              R"({"level":"HandlingEmotions/Checkout","phase":-1,"view":2,"word":5})");
    EXPECT_EQ(ResumePoint::Parse(point.ToJson()), point);
    // From the fourth entry on, one thing is off in each: a missing word, phase -2 where the point
    // above may have -1, a negative or fractional view, a word in quotes, then paths without
    // exactly two plain parts, and a level that is a number.
    const char* broken[] = {
        "",
        "not json",
        "[]",
        R"({"level":"HandlingEmotions/Checkout","phase":-1,"view":2})",
        R"({"level":"HandlingEmotions/Checkout","phase":-2,"view":2,"word":0})",
        R"({"level":"HandlingEmotions/Checkout","phase":0,"view":-1,"word":0})",
        R"({"level":"HandlingEmotions/Checkout","phase":0,"view":1.5,"word":0})",
        R"({"level":"HandlingEmotions/Checkout","phase":0,"view":1,"word":"3"})",
        R"({"level":"../../etc/passwd","phase":0,"view":1,"word":0})",
        R"({"level":"Checkout","phase":0,"view":1,"word":0})",
        R"({"level":"A/B/C","phase":0,"view":1,"word":0})",
        R"({"level":7,"phase":0,"view":1,"word":0})",
    };
    for (const char* text : broken) {
        EXPECT_EQ(ResumePoint::Parse(text), std::nullopt) << text;
    }
}

TEST(ResumePointTest, TheAutosaveAndTheBookmarkAreSeparateEntries) {
    engine::MemoryPrefs prefs;
    const ResumePoint saved{"HandlingEmotions/Checkout", 1, 0, 0};
    const ResumePoint marked{"ResolvingConflicts/Tablet", -1, 3, 7};
    // The bookmark goes in first, so a key shared by both entries would lose it to the autosave's
    // write and the clear after it.
    marked.Write(prefs, ResumePoint::kBookmarkKey);
    saved.Write(prefs, ResumePoint::kAutosaveKey);
    ResumePoint::Clear(prefs, ResumePoint::kAutosaveKey);
    EXPECT_EQ(ResumePoint::Read(prefs, ResumePoint::kAutosaveKey), std::nullopt);
    EXPECT_EQ(ResumePoint::Read(prefs, ResumePoint::kBookmarkKey), marked);
    // Forgets the writes made so far, so the check below sees only what the repeated Write does.
    prefs.ClearWrites();
    marked.Write(prefs, ResumePoint::kBookmarkKey);
    EXPECT_TRUE(prefs.Writes().empty()) << "the same point again writes nothing";
}

TEST(ResumePointTest, TheWordsOfAResumeGoToTheTextsOfTheResumedViewOnly) {
    // The word count belongs to the class, not to a point. Of the 7 words, the unarmed call takes
    // none; once armed, 4 go to the first text and the 3 left to the next, which leaves 0 for
    // later texts.
    ResumePoint::SetResumeWords(7);
    EXPECT_EQ(ResumePoint::TakeResumeWords(4), 0) << "not armed: the view a level starts on";
    ResumePoint::ArmResumeWords();
    EXPECT_EQ(ResumePoint::TakeResumeWords(4), 4) << "the view's first text, all of it";
    EXPECT_EQ(ResumePoint::TakeResumeWords(10), 3) << "the rest to the next text";
    EXPECT_EQ(ResumePoint::TakeResumeWords(10), 0);
}

}  // namespace
}  // namespace Vendra::Scene
