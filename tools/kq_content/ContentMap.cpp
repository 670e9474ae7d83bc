/*
 * Turns the parsed scene sources into a Graphviz drawing and, when a folder of pictures is given,
 * one HTML page per scene. Write drives it: Dot builds the graph text, calling WriteScene for each
 * scene under its category, the dot program renders that text to SVG, and ScenePage then fills the
 * pages. The parts are joined by strings alone: node names tie edges to boxes, page names tie the
 * SVG's links to the pages, and picture names tie the pages to the shots folder.
 */
#include "ContentMap.h"

#include <filesystem>
#include <map>
#include <sstream>

#include "ProgramRun.h"
#include "engine/platform/Files.h"

namespace kq_content {
namespace {

namespace fs = std::filesystem;

// Dot compares a scene's category with these names exactly, and draws a scene only under the name
// it equals.
const char* const kCategories[] = {"HandlingEmotions", "EngagingCooperation", "ResolvingConflicts",
                                   "PraiseAndAppreciation"};
constexpr int kWordsPerView = 6;

// A DOT string: quotes and backslashes escaped.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // A line break is passed through as it is, and the labels below rely on that to split
        // their lines. Escaping the backslash keeps Graphviz from reading a sequence in a content
        // text as one of its own escapes.
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// HTML text: the five special characters escaped.
std::string Html(const std::string& text) {
    std::string out;
    // One pass over the source characters, so the ampersand of an entity already written is not
    // escaped a second time.
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A text without an English entry gives an empty string, so callers treat missing and empty alike.
std::string English(const SourceText& text) {
    const auto found = text.texts.find("en");
    return found == text.texts.end() ? std::string() : found->second;
}

// What a view says first (its first text), or what it shows when it says nothing.
std::string ViewWords(const SourceView& view) {
    // The order of the elements decides: the first one with a non-empty English text gives the
    // words, whatever its kind.
    for (const SourceElement& element : view.elements) {
        if (!English(element.text).empty()) {
            return ContentMap::FirstWords(English(element.text), kWordsPerView);
        }
    }
    // Reached only when no element has English text. A panel other than "favourite" is labelled as
    // the retry panel.
    for (const SourceElement& element : view.elements) {
        if (element.kind == "panel") {
            return element.panel == "favourite" ? "[end: favourite panel]" : "[end: retry panel]";
        }
    }
    return "[pictures only]";
}

// The first panel of the view decides; an empty result means the view has none, and WriteScene
// then fills its box white.
std::string PanelOf(const SourceView& view) {
    for (const SourceElement& element : view.elements) {
        if (element.kind == "panel") {
            return element.panel;
        }
    }
    return {};
}

// Both the box and its edges must take their name from here, since Graphviz creates a new bare
// node for a name it has not met. The scene id keeps names apart within the one graph: scene "A",
// phase "Intro", view 2 gives "A_Intro_2".
std::string ViewNode(const SceneSource& scene, const SourcePhase& phase, const SourceView& view) {
    return Quoted(scene.id + "_" + phase.name + "_" + std::to_string(view.number));
}

// Searches all phases for the first answer element that carries this answer name. Without a match
// the text is empty, and the edge label ends after the phase name and colon.
std::string AnswerText(const SceneSource& scene, const std::string& answer) {
    for (const SourcePhase& phase : scene.phases) {
        for (const SourceView& view : phase.views) {
            for (const SourceElement& element : view.elements) {
                if (element.kind == "answer" && element.answer == answer) {
                    return English(element.text);
                }
            }
        }
    }
    return {};
}

// Boxes and the edges within a phase are written in one pass; the branches follow, because they
// need the intro found on the way.
void WriteScene(std::ostringstream& dot, const SceneSource& scene, bool withPages) {
    const std::string sceneNode = Quoted(scene.id);
    // Graphviz draws a subgraph as a framed group only when its name starts with "cluster".
    dot << "    subgraph " << Quoted("cluster_" + scene.id) << " {\n"
        << "      label=" << Quoted(std::to_string(scene.order) + ". " + scene.id) << ";\n"
        << "      style=rounded; color=\"#B9A7B0\";\n";
    dot << "      " << sceneNode
        << " [shape=box, style=\"rounded,filled\", fillcolor=\"#FFE3C2\", label="
        << Quoted(scene.id + "\n" + English(scene.name) + "\n" + scene.file);
    if (withPages) {
        dot << ", URL=" << Quoted(scene.id + ".html") << ", target=\"_top\"";
    }
    dot << "];\n";
    const SourcePhase* intro = nullptr;
    for (const SourcePhase& phase : scene.phases) {
        if (phase.name == "Intro") {
            intro = &phase;
        }
        // The intro's chain starts at the scene's box: with two views the edges run scene to view
        // 1, then view 1 to view 2. Other phases start with no predecessor, so their first view
        // gets its incoming edge from the branches below.
        std::string previous = phase.name == "Intro" ? sceneNode : std::string();
        for (const SourceView& view : phase.views) {
            const std::string node = ViewNode(scene, phase, view);
            const std::string panel = PanelOf(view);
            const char* fill = panel == "favourite" ? "#D5F0D0"
                               : panel == "retry"   ? "#F6D6D6"
                                                    : "#FFFFFF";
            // Compares addresses, not values, so phase and view must stay references into the
            // scene; with copies no view would match. The intro pointer has to be set before this
            // line.
            const bool answersView = &phase == intro && &view == &phase.views.back();
            dot << "      " << node << " [shape=box, style=filled, fillcolor=\""
                << (answersView ? "#E8E0F5" : fill) << "\", label="
                << Quoted(phase.name + " " + std::to_string(view.number) + "\n" +
                          (answersView ? std::string("[the three answers]") : ViewWords(view)))
                << "];\n";
            if (!previous.empty()) {
                dot << "      " << previous << " -> " << node << ";\n";
            }
            previous = node;
        }
    }
    // The branches: from the answers view (the intro's last) to each answer phase's first view.
    if (intro && !intro->views.empty()) {
        const std::string answers = ViewNode(scene, *intro, intro->views.back());
        for (const SourcePhase& phase : scene.phases) {
            // A phase without views has no box to point at, and calling front() on its empty list
            // would be undefined.
            if (phase.name == "Intro" || phase.views.empty()) {
                continue;
            }
            // The scene's correct answer is matched by phase name, and the same name finds the
            // answer's text on the next line.
            const bool correct = phase.name == scene.correct;
            const std::string words = ContentMap::FirstWords(AnswerText(scene, phase.name), 5);
            dot << "      " << answers << " -> " << ViewNode(scene, phase, phase.views.front())
                << " [label=" << Quoted((correct ? "correct: " : "") + phase.name + ": " + words)
                << (correct ? ", penwidth=3, color=\"#2E8B57\", fontcolor=\"#2E8B57\""
                            : ", color=\"#A05A5A\", fontcolor=\"#7A4A4A\"")
                << "];\n";
        }
    }
    dot << "    }\n";
}

}  // namespace

// Splits at whitespace, so line breaks and runs of spaces become single spaces. The dots appear
// only when a further word exists: with count 2, "a b c" gives "a b ..." while "a b" stays "a b".
std::string ContentMap::FirstWords(const std::string& text, int count) {
    std::istringstream words(text);
    std::string word;
    std::string out;
    int taken = 0;
    while (words >> word) {
        if (taken == count) {
            return out + " ...";
        }
        out += (taken++ == 0 ? "" : " ") + word;
    }
    return out;
}

// Pass withPages only when the scene pages are written too, as Write does; otherwise the links in
// the drawing lead nowhere.
std::string ContentMap::Dot(const std::vector<SceneSource>& scenes, bool withPages) {
    std::ostringstream dot;
    dot << "digraph content {\n"
        << "  rankdir=LR; newrank=true; labeljust=l; fontname=\"Noto Sans\"; fontsize=20;\n"
        << "  node [fontname=\"Noto Sans\", fontsize=11, color=\"#6B5563\"];\n"
        << "  edge [fontname=\"Noto Sans\", fontsize=10, color=\"#6B5563\"];\n";
    // Graphviz stacks top-level clusters of a left-to-right graph bottom up: the last category
    // written is drawn first.
    for (auto category = std::rbegin(kCategories); category != std::rend(kCategories); ++category) {
        dot << "  subgraph " << Quoted(std::string("cluster_") + *category) << " {\n"
            << "    label=" << Quoted(*category) << "; style=filled; fillcolor=\"#FBF5EE\";\n";
        // Within a category the scenes are written in the order of the list, not sorted by their
        // order number.
        for (const SceneSource& scene : scenes) {
            if (scene.category == *category) {
                WriteScene(dot, scene, withPages);
            }
        }
        dot << "  }\n";
    }
    dot << "}\n";
    return dot.str();
}

// The folder goes into the image addresses unchanged, so it must be given relative to where the
// page will lie.
std::string ContentMap::ScenePage(const SceneSource& scene, const std::string& shotsFolder) {
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>"
         << Html(scene.id) << "</title>\n<style>body{font-family:sans-serif;background:#FBF5EE;"
         << "color:#3E2F3A} figure{display:inline-block;margin:6px;width:384px;vertical-align:top}"
         << " img{width:384px;border:1px solid #B9A7B0} figcaption{font-size:13px}</style></head>\n"
         << "<body><h1>" << Html(scene.id + ": " + English(scene.name)) << "</h1>\n<p>"
         << Html(scene.file) << " &middot; correct answer: " << Html(scene.correct) << "</p>\n";
    for (const SourcePhase& phase : scene.phases) {
        page << "<h2>" << Html(phase.name) << (phase.name == scene.correct ? " (correct)" : "")
             << "</h2>\n";
        for (const SourceView& view : phase.views) {
            // Must match the names under which ContentCheck stores its pictures: scene, phase and
            // view number joined by underscores.
            const std::string shot = shotsFolder + "/" + scene.id + "_" + phase.name + "_" +
                                     std::to_string(view.number) + ".png";
            page << "<figure><img src=\"" << Html(shot) << "\" alt=\"" << Html(phase.name) << " "
                 << view.number << "\"><figcaption>" << Html(phase.name) << " " << view.number
                 << ": " << Html(ViewWords(view)) << "</figcaption></figure>\n";
        }
    }
    page << "</body></html>\n";
    return page.str();
}

// Problems are appended to the list, and with pages the result is true only if the list is empty
// at the end, so hand in an empty one.
bool ContentMap::Write(const std::vector<SceneSource>& scenes, const std::string& svgFile,
                       const std::string& shotsFolder, std::vector<std::string>& problems) {
    // Made absolute first, so that a bare file name such as "map.svg" still has a parent folder
    // for the pages and the relative path below.
    const fs::path svg = fs::absolute(svgFile);
    const fs::path folder = svg.parent_path();
    engine::Files::EnsureFolder(folder.string());
    const std::string dotFile = svg.string() + ".dot";
    if (!engine::Files::WriteTextAtomic(dotFile, Dot(scenes, !shotsFolder.empty()))) {
        problems.push_back(dotFile + ": cannot be written");
        return false;
    }
    // Holds what dot printed. It is quoted in the problem line when dot fails, and removed only
    // after a success.
    const std::string output = svg.string() + ".log";
    const int status = ProgramRun::Run({"dot", "-Tsvg", "-o", svg.string(), dotFile}, output);
    // A negative status is reported as a program that did not start, a positive one as a failure
    // of dot itself.
    if (status != 0) {
        problems.push_back(status < 0 ? "dot (Graphviz) cannot be started: scripts/setup-deps "
                                        "installs it"
                                      : svg.string() + ": dot failed: " +
                                            engine::Files::ReadText(output).value_or(""));
        return false;
    }
    // With an error code passed in, a failed removal does not throw and the drawing still counts
    // as written.
    std::error_code ignored;
    fs::remove(output, ignored);
    if (shotsFolder.empty()) {
        return true;
    }
    // The pages lie beside the SVG, so the path is taken from that folder: pictures in /out/shots
    // with the SVG in /out give "shots".
    const std::string shots = fs::relative(fs::absolute(shotsFolder), folder, ignored).string();
    for (const SceneSource& scene : scenes) {
        const std::string page = (folder / (scene.id + ".html")).string();
        // A page that cannot be written is noted and the loop goes on, so one run reports all such
        // pages.
        if (!engine::Files::WriteTextAtomic(page, ScenePage(scene, shots.empty() ? "." : shots))) {
            problems.push_back(page + ": cannot be written");
        }
    }
    return problems.empty();
}

}  // namespace kq_content
