#pragma once
// SceneSource: one authored scene as the scene compiler reads it: the document that
// tools/content/build_translations.py --export-scenes writes from the .scene files (the parser
// and every authoring rule live there; this side only reads the checked result). Read by
// LevelTemplateBuilder (the level template) and RegistryBuilder (the registry entries).
//
// A document that is not the expected shape yields no scenes and an error naming the file and the
// first field that is wrong; the compiler then writes nothing.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kq_content {

// One translated text: its key and one string per language code ("en", "pl", "es").
struct SourceText {
    std::string key;
    std::map<std::string, std::string> texts;
    std::map<std::string, int> lines;  // each language's line in its file, where the export has it
};

struct SourcePicture {
    std::string cast;     // characters only
    std::string slot;     // left, middle, right
    std::string picture;  // "char/toddler_floor_crying" (no folder prefix, no extension)
};

struct SourceElement {
    std::string kind;     // narration, say, popup, enter, answer, panel
    SourceText text;      // narration, say, popup, answer
    std::string cast;     // say: the speaker; enter: the entering character (may be empty)
    std::string edge;     // enter: left, right, top, bottom
    std::string slot;     // enter
    std::string picture;  // enter
    std::string answer;   // answer: Left, Middle, Right
    std::string panel;    // panel: favourite, retry
};

struct SourceView {
    int number = 0;  // from 1 within its phase
    std::string background;
    std::vector<SourcePicture> characters;
    std::vector<SourcePicture> props;
    std::vector<SourceElement> elements;
    std::string transition;  // to the next view; empty on a phase's last view
    std::string timer;       // "countdown", "clock" or empty: the view's time-pressure prop
    int clockMinutes = -1;   // the clock's time when the view starts (after midnight); -1: now
};

struct SourcePhase {
    std::string name;  // Intro, Left, Middle, Right
    std::vector<SourceView> views;
};

struct SceneSource {
    std::string file;  // the .scene file, for messages
    std::string id;
    std::string category;
    std::string levelPath;
    int order = 0;
    int analytics = 0;
    std::string correct;
    SourceText name;
    std::vector<SourceText> tips;
    std::vector<SourcePhase> phases;  // Intro, Left, Middle, Right
    // The debrief's texts by part ("child", ..., "choice Left"); empty when the scene has none.
    std::map<std::string, SourceText> debrief;

    // The prefix of the debrief's keys ("Shoes_Debrief"); empty when the scene has none.
    std::string DebriefKey() const { return debrief.empty() ? std::string() : id + "_Debrief"; }

    // Reads the exported document; nullopt with `error` set when it is not the expected shape.
    static std::optional<std::vector<SceneSource>> ReadExport(const std::string& file,
                                                              std::string& error);
    static std::optional<std::vector<SceneSource>> ParseExport(const std::string& text,
                                                               const std::string& file,
                                                               std::string& error);
    // The export's "sources": every text's key -> "file:line" of its definition (a scene's text
    // statement, a table's row); empty when the document has none.
    static std::map<std::string, std::string> ReadTextSources(const std::string& file);
};

}  // namespace kq_content
