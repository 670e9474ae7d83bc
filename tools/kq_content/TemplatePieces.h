#pragma once
// TemplatePieces: the hand-written parts of every level, read from content/templates/: the play
// screen (its own template in each bundle, named "PlayScreen"), the two end-scene panels (copied
// into the last view of each answer phase) and the next control's animation clips (stored in
// each bundle under "anim/").
//
// Who calls it: the compiler's main before it builds any level; LevelTemplateBuilder inserts the
// panels, the bundle step adds the play screen and the clips.
//
// References inside a panel piece are written relative to the panel's own root ({"ref": ""} is
// the panel); Relocate rewrites them for the place the panel takes in a level.
#include <map>
#include <optional>
#include <string>

#include "engine/content/ContentJson.h"

namespace kq_content {

struct TemplatePieces {
    static constexpr const char* kPlayScreenName = "PlayScreen";

    engine::ContentJson playScreen;
    engine::ContentJson panelFavourite;
    engine::ContentJson panelRetry;
    std::map<std::string, std::string> clips;  // "anim/next_idle.anim" -> its text

    // Nullopt with `error` naming the file when a piece is missing or not JSON.
    static std::optional<TemplatePieces> Load(const std::string& folder, std::string& error);

    // `piece` with every reference below it made relative to the level root, the piece standing
    // at `path` ("Left/View2/Panel").
    static engine::ContentJson Relocate(engine::ContentJson piece, const std::string& path);
};

}  // namespace kq_content
