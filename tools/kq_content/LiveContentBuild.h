#pragma once
// LiveContentBuild: the whole content pipeline over one content folder, run inside the game for
// live authoring (`kinquest --watch`): first the scene and table check
// (tools/content/build_translations.py, the one home of the scene grammar and its rules, started
// with a fixed argument vector and no shell), which writes the parsed scenes and the translation
// table into a scratch folder; then the compile (ContentBuild, linked in) stages the assets
// folder the watching game runs from, and the table goes beside the bundles as offlineData.json.
// Nothing is written into the content folder or the checkout. When the check or the compile finds
// a problem, the staged folder stays as it was (the last good version keeps playing) and the
// result carries the problems, one line each, starting with the file and line they concern.
//
// Who calls it: the game's content watcher, on its worker thread (Run blocks for the check and the
// compile, a few hundred milliseconds; one instance serves one thread); once before the game
// starts, to stage the first version.
#include <string>
#include <vector>

#include "TextFitter.h"

namespace kq_content {

struct LiveBuildFolders {
    std::string content;       // the watched content/ folder (its parent is the tools' root)
    std::string tools;         // tools/content of the checkout
    std::string sourceAssets;  // assets/ of the checkout: art, audio, scenes
    std::string stage;         // the assets folder the game runs from; made when missing
    std::string scratch;       // the check's outputs; made when missing
};

struct LiveBuildResult {
    bool ok = false;
    std::vector<std::string> problems;       // "content/scenes/x/y.scene:12: message"
    std::vector<std::string> changedLevels;  // level paths whose bundle changed
    bool tableChanged = false;
    double checkMilliseconds = 0.0;
    double compileMilliseconds = 0.0;
};

class LiveContentBuild {
public:
    explicit LiveContentBuild(LiveBuildFolders folders);

    LiveBuildResult Run();

private:
    bool Check(LiveBuildResult& result);
    void Compile(LiveBuildResult& result);

    LiveBuildFolders m_folders;
    TextFitter m_fitter{TextFitter::OwnFonts{}};  // never the game's fonts: Run is on a worker
};

}  // namespace kq_content
