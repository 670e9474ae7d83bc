#pragma once
// ContentBuild: the build step that makes the staged assets folder the game runs from
// (build/<config>/assets): links every entry of the source assets folder into it, writes one level
// bundle per scene (file: the lower-cased level path; template inside: the path as written, plus
// the play-screen template and the next control's clips), the registry fragment
// generated/registry.json, and, when a main-scene source exists, the merged scenes/main.json.
//
// Who calls it: the kq_content tool's "compile" command, run by the build whenever a scene, a
// template piece or the tool changes. Nothing generated is committed, so nothing can go stale.
// When any scene has a problem nothing is written and every problem is reported.
#include <string>
#include <vector>

namespace kq_content {

class TextFitter;

struct BuildOptions {
    std::string scenesExport;  // build_translations.py --export-scenes output
    std::string templates;     // content/templates
    std::string sourceAssets;  // assets/ of the checkout
    std::string mainSource;    // content/main/main.json; skipped when the file does not exist
    std::string out;           // the staged folder
};

class ContentBuild {
public:
    explicit ContentBuild(BuildOptions options);

    // True when everything was written; otherwise the problems, one line each.
    bool Run(std::vector<std::string>& problems);
    // The same, measuring texts with `fitter` (a live build's, with fonts of its own).
    bool Run(std::vector<std::string>& problems, TextFitter& fitter);

private:
    bool Stage(bool ownScenesFolder, std::vector<std::string>& problems);

    BuildOptions m_options;
};

}  // namespace kq_content
