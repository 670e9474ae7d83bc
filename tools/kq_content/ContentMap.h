#pragma once
// ContentMap: the map of the content for authors. One Graphviz graph of every category (a box),
// its scenes in their menu order, each scene's phases as columns of views, the answers view's
// three branches into the answer phases with the correct one marked ("correct", drawn bold), and
// on every view its number and the first words of its first text (English), so that a view can be
// found in its file. `dot` (Graphviz, started with an argument vector) turns it into an SVG. With a
// folder of view pictures (`kq_content check --shots DIR`), it also writes one page per scene
// beside the SVG, <SceneId>.html, every view's picture under its phase with the same words, and
// each scene's node links to its page.
//
// Who calls it: the kq_content tool's "map" command.
#include <string>
#include <vector>

#include "SceneSource.h"

namespace kq_content {

class ContentMap {
public:
    // The graph in the DOT language; `withPages` links each scene to <SceneId>.html.
    static std::string Dot(const std::vector<SceneSource>& scenes, bool withPages);
    // The thumbnail page of one scene, its pictures named <SceneId>_<Phase>_<view>.png in
    // `shotsFolder` (relative links when the page is written beside them).
    static std::string ScenePage(const SceneSource& scene, const std::string& shotsFolder);
    // At most `count` words of `text`, with "..." when some were left out.
    static std::string FirstWords(const std::string& text, int count);

    // Writes `svgFile` (and the pages beside it when `shotsFolder` is given); false with the
    // problems, one line each.
    static bool Write(const std::vector<SceneSource>& scenes, const std::string& svgFile,
                      const std::string& shotsFolder, std::vector<std::string>& problems);
};

}  // namespace kq_content
