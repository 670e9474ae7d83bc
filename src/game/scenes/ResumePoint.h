#pragma once
// ResumePoint: where a scene was left - its level path, phase, view and how many words of that
// view had appeared - so that a game quit in the middle of a scene starts again at the same view
// and word. Kept in the preferences store beside the saved record ("KQData", whose form it leaves
// alone), as one JSON text under its own key:
//   "ResumePoint"  written by the running level when the game quits in the middle of it; taken
//                  (read and removed) by the next start, and removed when the scene ends or the
//                  player leaves it. A run that is killed leaves none: it did not quit, and the
//                  saved record has what it had finished.
//   "Bookmark"     written only by the player (the accessibility page's bookmark button); never
//                  touched by the autosave, so the player can always go back to it
// Form: {"level":"HandlingEmotions/Checkout","phase":-1,"view":2,"word":5}; phase -1 is the
// intro, 0.. an answer's phase (LevelController's ids). Text that is not this form reads as no
// point at all, so a broken entry never blocks the start.
//
// Who calls it: LevelController (records), the app's start (resumes through the scene jump),
// UIAccessibilityPage (the bookmark), the state line.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Prefs;
}

namespace Vendra::Scene {

struct ResumePoint {
    static constexpr std::string_view kAutosaveKey = "ResumePoint";
    static constexpr std::string_view kBookmarkKey = "Bookmark";

    std::string level;
    int phase = -1;
    int view = 0;
    int word = 0;

    bool operator==(const ResumePoint&) const = default;

    static std::optional<ResumePoint> Parse(std::string_view json);
    std::string ToJson() const;

    static std::optional<ResumePoint> Read(engine::Prefs& prefs, std::string_view key);
    void Write(engine::Prefs& prefs, std::string_view key) const;
    static void Clear(engine::Prefs& prefs, std::string_view key);

    // The words a resumed view shows at once before its reveal goes on: set before the level
    // starts (or jumps), armed once the level has jumped to the view (so that the view it starts
    // on first takes none), then taken by the texts that reveal next (TakeResumeWords gives at
    // most `parts` and keeps the rest for the view's next text).
    static void SetResumeWords(int words);
    static void ArmResumeWords();
    static int TakeResumeWords(int parts);
};

}  // namespace Vendra::Scene
