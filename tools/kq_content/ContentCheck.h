#pragma once
// ContentCheck: loads everything the game will load and fails on what would go wrong in play. It
// builds a small main scene around the compiled registry (the registry, the pro tips, the menu
// manager, the fade and the level loader), over fake platform services, and enters every level
// through the real level loader, as a tap in a scene list would; each level runs a second of
// frames and is then left. The faults it names, each as one line starting with the file:
//
//   - a translation key used by content (level names, pro tips, every TranslatedText of every
//     level) that the packaged table lacks or holds empty in any language; an emptied cell makes
//     the game drop the whole row, so the line names the key and the language of the empty cell;
//   - an AnswerId that indexes no answer phase;
//   - a phase whose Transitions are not one shorter than its views;
//   - a scene button (in the main scene, when there is one) whose node name does not start with
//     its level's position in its category (1 to 9);
//   - a level without a bundle, a bundle that does not load (missing template, broken field,
//     missing asset: the loader's own error line is quoted), a level without pro tips;
//   - a text that overflows its box in any language (measured by the text widget itself, with
//     the default font at the 1920 x 1080 reference canvas);
//   - an error line logged while a level loads and runs;
//   - the rules of SceneRules: a correct answer that stands out by its length, a speech cloud
//     without a tail or a speaker, a box of text over a character's face (each view checked
//     once everything in it has played);
//   - a debrief text missing in a language or too long for its box on the debrief page;
//   - the rules of ReadabilityRules: a text of a level or of the main scene whose letters are
//     drawn too small at text size 100 % or 200 %, a level's text cut at 200 % in a language, a
//     shown text without enough contrast against what is drawn behind it (each view measured
//     once everything in it has played). Their figures are the check's measurements.
// When a main scene exists, its own registry (the one the game plays from) is held to the same
// rules: every level with a bundle and pro tips, every translated text and tip with its texts.
//
// Who calls it: the kq_content tool's "check" command (run by CTest) and the tool's tests.
#include <set>
#include <string>
#include <vector>

namespace kq_content {

struct CheckOptions {
    std::string assetsFolder;      // the staged assets: bundles, art, offlineData.json
    std::string translationsFile;  // empty: <assetsFolder>/offlineData.json
    std::string registryFile;      // empty: <assetsFolder>/generated/registry.json
    std::string mainSceneFile;     // empty: <assetsFolder>/scenes/main.json when it exists
    // When set, a picture of every view is written there (<Scene>_<Phase>_<n>.png): each level is
    // played once per answer, a view pictured once its elements have played.
    std::string shotsFolder;
    // Rules left out of this run, by name: "answer-lengths" (a correct answer standing out by
    // its length), "faces" (a box of text over a child's face), for content being rewritten;
    // "text-size" (the letter heights and the fit at 200 %) and "contrast", for the tool's tests
    // of other rules, which they would slow down.
    std::set<std::string> skippedRules;
};

class ContentCheck {
public:
    explicit ContentCheck(CheckOptions options);

    // Runs every check; an empty list means the content is sound.
    std::vector<std::string> Run();
    // After Run: one line per measured rule (the least text size and contrast found, and where).
    const std::vector<std::string>& Measurements() const { return m_measurements; }

private:
    CheckOptions m_options;
    std::vector<std::string> m_measurements;
};

}  // namespace kq_content
