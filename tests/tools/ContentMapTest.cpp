// The content map: every scene, phase and view of the shipped content in one graph, the answers'
// branches with exactly the correct one marked, each view's first words, quotes that cannot break
// the graph; dot turns it into an SVG, and with a folder of shots every scene gets a page of its
// views' pictures that the scene's node links to.
#include "ContentMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "fixtures/ScratchFolder.h"

namespace kq_content {
namespace {

namespace fs = std::filesystem;

// Reads the scene export that the build leaves in its binary folder. A failed read is recorded
// with EXPECT, since gtest's ASSERT needs a void function, and gives an empty list, so the caller
// goes on running with no scenes.
std::vector<SceneSource> ShippedScenes() {
    std::string error;
    std::optional<std::vector<SceneSource>> scenes =
        SceneSource::ReadExport(std::string(KQ_BINARY_DIR) + "/content/scenes.json", error);
    EXPECT_TRUE(scenes) << error;
    return scenes.value_or(std::vector<SceneSource>{});
}

// Each search resumes one character after the last hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// The part of the graph that one scene's cluster holds.
std::string SceneBlock(const std::string& dot, const std::string& id) {
    // The closing quote after the id keeps one scene's id from matching a longer id that begins
    // with it.
    const size_t start = dot.find("subgraph \"cluster_" + id + "\"");
    // For the last cluster this is npos, and substr then clamps the length, so that block runs to
    // the end of the graph. If start is npos, start + 1 wraps to 0, but the result is then
    // discarded for "".
    const size_t end = dot.find("subgraph \"cluster_", start + 1);
    return start == std::string::npos ? "" : dot.substr(start, end - start);
}

TEST(ContentMapTest, ShowsEveryViewAndMarksExactlyTheCorrectBranchOfEachScene) {
    const std::vector<SceneSource> scenes = ShippedScenes();
    // With no scenes the loops below would check nothing, so the test stops here.
    ASSERT_FALSE(scenes.empty());
    const std::string dot = ContentMap::Dot(scenes, false);
    for (const char* category : {"HandlingEmotions", "EngagingCooperation", "ResolvingConflicts",
                                 "PraiseAndAppreciation"}) {
        EXPECT_NE(dot.find(std::string("label=\"") + category + "\""), std::string::npos);
    }
    size_t views = 0;
    for (const SceneSource& scene : scenes) {
        const std::string block = SceneBlock(dot, scene.id);
        // One "correct" label in total, and one naming the scene's own answer, together rule out a
        // second mark on a wrong branch.
        EXPECT_EQ(Count(block, "label=\"correct: "), 1u) << scene.id;
        EXPECT_EQ(Count(block, "label=\"correct: " + scene.correct + ": "), 1u) << scene.id;
        EXPECT_EQ(Count(block, "penwidth=3"), 1u) << scene.id;
        for (const SourcePhase& phase : scene.phases) {
            // Summed for the check after the loop: the finds below prove that each view has its
            // node, the total proves that the graph has no box nodes beyond them.
            views += phase.views.size();
            for (const SourceView& view : phase.views) {
                EXPECT_NE(dot.find("\"" + scene.id + "_" + phase.name + "_" +
                                   std::to_string(view.number) + "\" [shape=box"),
                          std::string::npos)
                    << scene.id << " " << phase.name << " " << view.number;
            }
        }
    }
    EXPECT_EQ(Count(dot, "[shape=box, style=filled"), views);
    // The checkout's first view, by its first words.
    EXPECT_NE(dot.find("Intro 1\nFriday, six p.m."), std::string::npos);
}

TEST(ContentMapTest, FirstWordsAndQuotesStayInsideTheirLabel) {
    // A run of spaces counts as one separator, and the dots appear only when words are cut: three
    // words under a limit of 5 stay whole.
    EXPECT_EQ(ContentMap::FirstWords("one two  three", 5), "one two three");
    EXPECT_EQ(ContentMap::FirstWords("a b c d", 2), "a b ...");
    SceneSource scene;
    scene.id = "Quote";
    scene.category = "HandlingEmotions";
    scene.correct = "Left";
    SourceView view;
    view.number = 1;
    SourceElement say;
    say.kind = "say";
    say.text.texts["en"] = "He said \"no\" \\ twice";
    view.elements.push_back(say);
    scene.phases.push_back({"Left", {view}});
    const std::string dot = ContentMap::Dot({scene}, false);
    // The text holds two plain quotes and one backslash; in the graph each must have a backslash
    // in front of it.
    EXPECT_NE(dot.find("He said \\\"no\\\" \\\\ twice"), std::string::npos) << dot;
}

TEST(ContentMapTest, DotWritesTheSvgAndTheScenePagesShowTheShots) {
    // The shell returns non-zero when it finds no dot on the path, and the test is then skipped,
    // not failed.
    if (std::system("command -v dot > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Graphviz (dot) is not installed";
    }
    const std::vector<SceneSource> scenes = ShippedScenes();
    engine::ScratchFolder out;
    const std::string shots = out / "shots";
    std::vector<std::string> problems;
    ASSERT_TRUE(ContentMap::Write(scenes, out / "map/content.svg", shots, problems))
        << (problems.empty() ? "" : problems.front());
    // An unreadable file becomes empty text, so the finds below fail with a normal message.
    const std::string svg = engine::Files::ReadText(out / "map/content.svg").value_or("");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("xlink:href=\"Checkout.html\""), std::string::npos);
    const std::string page = engine::Files::ReadText(out / "map/Checkout.html").value_or("");
    // The picture's path is relative to the page in map/, hence the step up to shots/; its name
    // joins scene, phase and view number.
    EXPECT_NE(page.find("<img src=\"../shots/Checkout_Middle_2.png\""), std::string::npos) << page;
    EXPECT_NE(page.find("<h2>Middle (correct)</h2>"), std::string::npos);
}

}  // namespace
}  // namespace kq_content
