// The scene compiler's level template, built from the real Checkout scene: what the game relies on
// (answer buttons as the first three children of one stack in answer order with their entrances
// first in the answers view, the favourite panel only after the correct answer, keys instead of
// texts), and text boxes that hold the longest translation or are refused.
#include "LevelTemplateBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneSource.h"
#include "TemplatePieces.h"
#include "TextFitter.h"
#include "engine/content/ContentJson.h"

namespace kq_content {
namespace {

using engine::ContentJson;

const std::string kExport = std::string(KQ_BINARY_DIR) + "/content/scenes.json";
const std::string kTemplates = std::string(KQ_SOURCE_DIR) + "/content/templates";

ContentJson* Child(ContentJson& node, const std::string& name) {
    for (ContentJson& child : node["children"]) {
        if (child["name"] == name) {
            return &child;
        }
    }
    return nullptr;
}

ContentJson* Find(ContentJson& root, const std::vector<std::string>& path) {
    ContentJson* node = &root;
    for (const std::string& name : path) {
        node = node ? Child(*node, name) : nullptr;
    }
    return node;
}

const ContentJson* Fields(const ContentJson& node, const std::string& type) {
    for (const ContentJson& component : node["components"]) {
        if (component["type"] == type) {
            return component.contains("fields") ? &component["fields"] : &component;
        }
    }
    return nullptr;
}

SourceText* NarrationOf(SourceView& view) {
    for (SourceElement& element : view.elements) {
        if (element.kind == "narration") {
            return &element.text;
        }
    }
    return nullptr;
}

class LevelTemplateBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto scenes = SceneSource::ReadExport(kExport, error);
        ASSERT_TRUE(scenes) << error << " (build the kq_assets target first)";
        for (SceneSource& scene : *scenes) {
            if (scene.id == "Checkout") {
                checkout = scene;
            }
        }
        ASSERT_EQ(checkout.id, "Checkout");
        auto loaded = TemplatePieces::Load(kTemplates, error);
        ASSERT_TRUE(loaded) << error;
        pieces = *loaded;
        ASSERT_TRUE(fitter.Ok()) << "no default font";
    }

    ContentJson Build(const SceneSource& scene, const FaceBoxes* faces = nullptr) {
        LevelTemplateBuilder builder(pieces, fitter, faces);
        return builder.Build(scene, problems);
    }

    SceneSource checkout;
    TemplatePieces pieces;
    TextFitter fitter;
    std::vector<std::string> problems;
};

TEST_F(LevelTemplateBuilderTest, AnswersArePlacedForTheMixAndPanelsFollowTheCorrectAnswer) {
    ContentJson level = Build(checkout);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(checkout.correct, "Middle");
    const ContentJson* controller = Fields(level, "LevelController");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ((*controller)["CorrectAnswer"], "Middle");
    EXPECT_EQ((*controller)["AnswerPhases"][1]["ref"], "Middle");

    // The answers view: three AnswerButtons as the first children of one parent, in answer
    // order; their entrances are the view's first elements, in the same order.
    const std::string last = "View" + std::to_string(checkout.phases[0].views.size());
    ContentJson* view = Find(level, {"Intro", last});
    ASSERT_NE(view, nullptr);
    EXPECT_NE(Fields(*view, "AnswerMix"), nullptr);
    ContentJson* stack = Child(*view, "Answers");
    ASSERT_NE(stack, nullptr);
    const ContentJson& elements = (*Fields(*view, "ViewElement"))["PrettyElements"];
    const char* answers[] = {"Left", "Middle", "Right"};
    for (int id = 0; id < 3; ++id) {
        const ContentJson& slot = (*stack)["children"][id];
        EXPECT_EQ(slot["name"], answers[id]);
        EXPECT_EQ((*Fields(slot, "AnswerButton"))["AnswerId"], id);
        EXPECT_EQ(elements[id]["ref"], "Intro/" + last + "/Answers/" + answers[id] + "/Button");
        EXPECT_EQ(elements[id]["component"], "PrettyAnswer");
    }

    // Each answer phase ends on its panel: favourite only after the correct answer.
    for (const SourcePhase& phase : checkout.phases) {
        if (phase.name == "Intro") {
            continue;
        }
        ContentJson* end = Find(level, {phase.name, "View" + std::to_string(phase.views.size())});
        ASSERT_NE(end, nullptr);
        ContentJson* panel = Child(*end, "Panel");
        ASSERT_NE(panel, nullptr) << phase.name;
        EXPECT_EQ((*Fields(*panel, "EndScenePanel"))["m_PositiveChoice"], phase.name == "Middle")
            << phase.name;
        const ContentJson& ends = (*Fields(*end, "ViewElement"))["PrettyElements"];
        EXPECT_EQ(ends.back()["ref"],
                  phase.name + "/View" + std::to_string(phase.views.size()) + "/Panel");
        // The panel's own references were moved to where it stands.
        EXPECT_EQ((*Fields(*panel, "EndScenePanel"))["m_RestartIcon"]["ref"],
                  phase.name + "/View" + std::to_string(phase.views.size()) + "/Panel/RestartIcon");
    }
}

TEST_F(LevelTemplateBuilderTest, TheTemplateCarriesKeysAndNeverTheStoryText) {
    const std::string dumped = Build(checkout).dump();
    EXPECT_NE(dumped.find("\"Checkout_Intro_1_Narration\""), std::string::npos);
    EXPECT_NE(dumped.find("\"Play_ChooseReaction\""), std::string::npos);
    for (const SourcePhase& phase : checkout.phases) {
        for (const SourceView& view : phase.views) {
            for (const SourceElement& element : view.elements) {
                for (const auto& [language, text] : element.text.texts) {
                    EXPECT_EQ(dumped.find(text), std::string::npos) << language << ": " << text;
                }
            }
        }
    }
}

TEST_F(LevelTemplateBuilderTest, CharactersOnTheRightFaceTheMiddle) {
    ContentJson level = Build(checkout);
    const SourceView& source = checkout.phases[0].views[0];
    ContentJson* view = Find(level, {"Intro", "View1"});
    ASSERT_NE(view, nullptr);
    for (const SourcePicture& character : source.characters) {
        std::string name = character.cast;
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        ContentJson* node = Child(*view, name);
        ASSERT_NE(node, nullptr) << name;
        const bool mirrored = node->contains("scale") && (*node)["scale"][0] == -1;
        EXPECT_EQ(mirrored, character.slot == "right") << name;
    }
}

// A child on the left slot whose face reaches into the middle: the answers stack and every end
// panel move right until at most a twentieth of the face stays under them; a parent's face (the
// player's) holds nothing back.
TEST_F(LevelTemplateBuilderTest, TheAnswersAndTheEndPanelsKeepOffAChildsFace) {
    const FaceBoxes faces = {{"art/char/test_child.svg", {0.5f, 0.2f, 0.5f, 0.2f}},
                             {"art/char/parent_test.svg", {0.0f, 0.0f, 1.0f, 1.0f}}};
    // The face, on the left slot (a 560-wide picture centred at -580): x from -580 to -300.
    constexpr float kFaceRight = -300.0f;
    constexpr float kGraze = 0.05f * 280.0f;
    for (SourcePhase& phase : checkout.phases) {
        for (SourcePicture& character : phase.views.back().characters) {
            const bool child = character.cast == "max";
            character.slot = child ? "left" : "right";
            character.picture = child ? "char/test_child" : "char/parent_test";
        }
    }
    ContentJson level = Build(checkout, &faces);
    EXPECT_TRUE(problems.empty()) << problems.front();
    const auto leftEdge = [](const ContentJson& node) {
        return node["rect"]["anchoredPosition"][0].get<float>() -
               node["rect"]["sizeDelta"][0].get<float>() / 2;
    };
    for (const SourcePhase& phase : checkout.phases) {
        ContentJson* view = Find(level, {phase.name, "View" + std::to_string(phase.views.size())});
        ASSERT_NE(view, nullptr);
        const ContentJson* box = Child(*view, phase.name == "Intro" ? "Answers" : "Panel");
        ASSERT_NE(box, nullptr) << phase.name;
        EXPECT_GE(leftEdge(*box), kFaceRight - kGraze) << phase.name;
    }
    // Without face boxes the stack keeps its place in the middle.
    ContentJson plain = Build(checkout);
    const std::string last = "View" + std::to_string(checkout.phases[0].views.size());
    EXPECT_EQ((*Find(plain, {"Intro", last, "Answers"}))["rect"]["anchoredPosition"][0], 0.0);
}

// The fitter measures what the game draws: kerned text, and a soft hyphen that takes no room
// unless a line breaks at it.
TEST_F(LevelTemplateBuilderTest, TheFitterMeasuresShapedText) {
    const float apart = fitter.Width("A", 40, false) + fitter.Width("V", 40, false);
    EXPECT_LT(fitter.Width("AV", 40, false), apart);
    EXPECT_FLOAT_EQ(fitter.Width("Wörter\u00ADbuch", 40, false),
                    fitter.Width("Wörterbuch", 40, false));
}

TEST_F(LevelTemplateBuilderTest, TheNarrationBoxGrowsWithItsLongestTranslation) {
    const float shortBox =
        (*Find(Build(checkout)["children"][0], {"View1", "Narration"}))["rect"]["sizeDelta"][1];
    SourceText& narration = *NarrationOf(checkout.phases[0].views[0]);
    const std::string polish =
        narration.texts["pl"] + " " + narration.texts["pl"] + " " + narration.texts["pl"];
    narration.texts["pl"] = polish;
    ContentJson level = Build(checkout);
    EXPECT_TRUE(problems.empty());
    const ContentJson& box = (*Find(level, {"Intro", "View1", "Narration"}));
    const float height = box["rect"]["sizeDelta"][1];
    const float width = box["rect"]["sizeDelta"][0];
    EXPECT_GT(height, shortBox);
    // The text inside is inset by the box's padding on each side (sizeDelta of its stretch).
    const ContentJson& text = box["children"][0]["rect"]["sizeDelta"];
    const float textW = width + static_cast<float>(text[0]);
    const float textH = height + static_cast<float>(text[1]);
    EXPECT_LE(fitter.Height(polish, textW, 40, false), textH);
    EXPECT_LE(fitter.Height(narration.texts["en"], textW, 40, false), textH);
}

// Each names the line of the language that does not fit, in the scene file.
TEST_F(LevelTemplateBuilderTest, TextsThatFitNoAllowedBoxAreProblemsNamingTheirKeys) {
    struct Case {
        size_t phase;
        size_t view;
        const char* kind;
        const char* key;
    };
    const Case cases[] = {
        {0, 0, "narration", "Checkout_Intro_1_Narration"},
        {0, 1, "say", "Checkout_Intro_2_Speech_Max"},
        {0, 4, "answer", "Checkout_Answer_Right"},
    };
    for (const Case& c : cases) {
        SceneSource scene = checkout;
        int line = 0;
        for (SourceElement& element : scene.phases[c.phase].views[c.view].elements) {
            if (element.kind == c.kind && element.text.key == c.key) {
                line = element.text.lines["es"];
                std::string longer;
                for (int i = 0; i < 12; ++i) {
                    longer += element.text.texts["es"] + " ";
                }
                element.text.texts["es"] = longer;
            }
        }
        problems.clear();
        Build(scene);
        ASSERT_EQ(problems.size(), 1u) << c.key;
        ASSERT_GT(line, 0) << c.key;
        const std::string where =
            checkout.file + ":" + std::to_string(line) + ": " + c.key + ": the es text needs ";
        EXPECT_EQ(problems[0].rfind(where, 0), 0u) << problems[0];
    }
}

}  // namespace
}  // namespace kq_content
