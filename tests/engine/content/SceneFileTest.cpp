#include "engine/content/SceneFile.h"

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/content/AssetDatabase.h"
#include "engine/platform/Files.h"
#include "engine/scene/World.h"

namespace engine::content_test {
namespace {

using SceneFileTest = ContentTest;

// A one-node file whose only component is `type` with `fields` (a JSON object's text).
std::string OneComponent(const std::string& type, const std::string& fields) {
    return R"({"name": "Root", "components": [{"type": ")" + type + R"(", "fields": )" + fields +
           "}]}";
}

struct BrokenCase {
    const char* what;
    std::string text;
    const char* path;     // the JSON path the error line names
    const char* message;  // a fragment of what it says
};

TEST_F(SceneFileTest, EachBrokenFileGivesOneErrorNamingFileAndPathAndBuildsNothing) {
    // A panel at the root and a button below it whose OnValue (a ListenerList<float>) is given.
    const auto withButton = [](const std::string& onValue) {
        return R"({"components": [{"type": "Panel"}], "children": [{"name": "B", "components": [
                   {"type": "ClickButton", "fields": {"OnValue": )" +
               onValue + "}}]}]}";
    };
    const BrokenCase cases[] = {
        {"invalid JSON", R"({"name": "A",)", "", "invalid JSON: parse error at line 1"},
        {"root is not a node", "[1, 2]", "/root", "expected a node object, got a list"},
        {"unknown node key", R"({"name": "A", "colour": 1})", "/root/colour",
         "unknown key \"colour\" in a node"},
        {"templates below the root", R"({"children": [{"templates": {}}]})",
         "/root/children/0/templates", "unknown key \"templates\""},
        {"unknown component type", R"({"components": [{"type": "Fdae"}]})",
         "/root/components/0/type", "unknown component type \"Fdae\""},
        {"abstract component type", R"({"components": [{"type": "Widget"}]})",
         "/root/components/0/type", "cannot be created"},
        {"component without a type", R"({"components": [{"fields": {}}]})", "/root/components/0",
         "needs \"type\""},
        {"unknown field", OneComponent("Panel", R"({"m_fadeTim": 1})"),
         "/root/components/0/fields/m_fadeTim", "unknown field \"m_fadeTim\" on Panel"},
        {"a key that needs escaping", OneComponent("Panel", R"({"a/b~c": 1})"),
         "/root/components/0/fields/a~1b~0c", "unknown field"},
        {"wrong JSON type",
         R"({"children": [{"name": "A"}, {"components": [{"type": "Panel", "fields": {"m_fadeTime": "fast"}}]}]})",
         "/root/children/1/components/0/fields/m_fadeTime", "expected a number, got \"fast\""},
        {"long text of the wrong type, quoted up to a whole character",
         OneComponent("Panel", R"({"m_fadeTime": ")" + std::string(39, 'a') +
                                   "\xC4\x99\xC5\x9B\xC4\x87 szybko\"}"),
         "/root/components/0/fields/m_fadeTime", "got \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"..."},
        {"int out of range", OneComponent("AllKinds", R"({"Count": 3000000000})"),
         "/root/components/0/fields/Count", "out of range for an int"},
        {"fraction for an int", OneComponent("AllKinds", R"({"Count": 2.5})"),
         "/root/components/0/fields/Count", "expected an integer, got 2.5"},
        {"vector of the wrong length", OneComponent("AllKinds", R"({"Offset": [1]})"),
         "/root/components/0/fields/Offset", "expected [x, y]"},
        {"bad colour", OneComponent("AllKinds", R"({"Tint": "#GG0000"})"),
         "/root/components/0/fields/Tint", "expected a colour"},
        {"two curve keys at one time",
         OneComponent("AllKinds", R"({"Pulse": [{"t": 0, "v": 0}, {"t": 0, "v": 1}]})"),
         "/root/components/0/fields/Pulse/1", "two curve keys at time 0"},
        {"bad list element", OneComponent("AllKinds", R"({"Words": ["a", 2]})"),
         "/root/components/0/fields/Words/1", "expected a string, got 2"},
        {"bad enum name", OneComponent("AllKinds", R"({"Feeling": "Sad"})"),
         "/root/components/0/fields/Feeling", "\"Sad\" is not a value of Mood"},
        {"bad enum number", OneComponent("AllKinds", R"({"Feeling": 3})"),
         "/root/components/0/fields/Feeling", "3 is not a value of Mood"},
        {"custom field", OneComponent("AllKinds", R"({"Margins": "3"})"),
         "/root/components/0/fields/Margins", "expected \"LEFT RIGHT\""},
        {"unresolved reference", OneComponent("Panel", R"({"Icon": {"ref": "Nope"}})"),
         "/root/components/0/fields/Icon/ref", "no node \"Nope\" below the template's root"},
        {"reference to a missing component",
         OneComponent("Panel", R"({"Buttons": [{"ref": "", "component": "ClickButton"}]})"),
         "/root/components/0/fields/Buttons/0/component",
         "the root node has no ClickButton component"},
        {"reference to a component of the wrong type",
         OneComponent("Panel", R"({"Buttons": [{"ref": "", "component": "Panel"}]})"),
         "/root/components/0/fields/Buttons/0/component",
         "the Panel of the root node is not a ClickButton"},
        {"component on a node field",
         OneComponent("Panel", R"({"Icon": {"ref": "", "component": "Panel"}})"),
         "/root/components/0/fields/Icon/component", "leave out \"component\""},
        {"component field without a component",
         OneComponent("AllKinds", R"({"ThePanel": {"ref": ""}})"),
         "/root/components/0/fields/ThePanel", "name its type in \"component\""},
        {"unknown method",
         withButton(R"([{"target": {"ref": "", "component": "Panel"}, "method": "Close"}])"),
         "/root/children/0/components/0/fields/OnValue/0/method",
         "unknown method \"Close\" on Panel"},
        {"static argument of the wrong type",
         withButton(
             R"([{"target": {"ref": "", "component": "Panel"}, "method": "LikeOrHateApp", "args": ["yes"]}])"),
         "/root/children/0/components/0/fields/OnValue/0/args/0", "takes a bool, got \"yes\""},
        {"an argument too many",
         withButton(
             R"([{"target": {"ref": "", "component": "Panel"}, "method": "Open", "args": [1]}])"),
         "/root/children/0/components/0/fields/OnValue/0",
         "takes nothing, but 1 argument(s) are given"},
        {"event arguments that do not fit",
         withButton(
             R"([{"target": {"ref": "", "component": "Panel"}, "method": "LikeOrHateApp", "passEventArguments": true}])"),
         "/root/children/0/components/0/fields/OnValue/0", "which this list's event does not pass"},
        {"missing template", OneComponent("Panel", R"({"m_BreakTemplate": {"template": "Nope"}})"),
         "/root/components/0/fields/m_BreakTemplate/template", "no template \"Nope\""},
        {"broken unused named template",
         R"({"name": "Root", "templates": {"Sep": {"components": [{"type": "Nope"}]}}})",
         "/root/templates/Sep/components/0/type", "unknown component type \"Nope\""},
        {"broken inline template",
         OneComponent("Panel",
                      R"({"m_BreakTemplate": {"children": [{"rect": {"pivot": "centre"}}]}})"),
         "/root/components/0/fields/m_BreakTemplate/children/0/rect/pivot", "expected [x, y]"},
        {"template naming itself",
         R"({"templates": {"A": {"components": [{"type": "Panel", "fields": {"m_BreakTemplate": {"template": "A"}}}]}}})",
         "/root/templates/A/components/0/fields/m_BreakTemplate/template", "refers back to itself"},
        {"asset with no database to look in",
         OneComponent("AllKinds", R"({"Note": {"asset": "notes/hello.txt"}})"),
         "/root/components/0/fields/Note", "no asset database to look in"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        log.Sink().Clear();
        const int aliveBefore = Counted::alive;
        const std::optional<Template> loaded =
            SceneFile::Parse(c.text, "tests/broken.json", AssetResolver());
        EXPECT_FALSE(loaded.has_value());
        EXPECT_EQ(Counted::alive, aliveBefore);
        const std::vector<std::string> lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        const std::string prefix =
            std::string("content: tests/broken.json: ") + c.path + (*c.path ? ": " : "");
        EXPECT_EQ(lines[0].rfind(prefix, 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    }
}

TEST_F(SceneFileTest, AMissingFileIsOneErrorNamingIt) {
    const std::string path = FixturePath("no_such_file.json");
    EXPECT_FALSE(SceneFile::Load(path).has_value());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"content: " + path + ": cannot read the file"});
}

TEST_F(SceneFileTest, OmittedKeysGiveTheDefaultsOfANewNode) {
    const std::optional<Template> loaded =
        SceneFile::Parse(R"({"components": [{"type": "Panel"}]})", "t", AssetResolver());
    ASSERT_TRUE(loaded);
    const std::unique_ptr<Node> built = loaded->Instantiate();
    const Node fresh;
    EXPECT_EQ(built->GetName(), fresh.GetName());
    EXPECT_EQ(built->ActiveSelf(), fresh.ActiveSelf());
    EXPECT_EQ(built->AnchorMin(), fresh.AnchorMin());
    EXPECT_EQ(built->AnchorMax(), fresh.AnchorMax());
    EXPECT_EQ(built->AnchoredPosition(), fresh.AnchoredPosition());
    EXPECT_EQ(built->SizeDelta(), fresh.SizeDelta());
    EXPECT_EQ(built->Pivot(), fresh.Pivot());
    EXPECT_EQ(built->LocalRotation(), fresh.LocalRotation());
    EXPECT_EQ(built->LocalScale(), fresh.LocalScale());
    ASSERT_NE(built->GetComponent<Panel>(), nullptr);
    EXPECT_TRUE(built->GetComponent<Panel>()->IsEnabled());
    EXPECT_EQ(built->GetComponent<Panel>()->m_fadeTime, 0.5f);  // the constructor's value stays
}

TEST_F(SceneFileTest, NodeKeysSetTheTransformAndRectangle) {
    const std::optional<Template> loaded = SceneFile::Parse(R"({
        "name": "Screen", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "children": [{"name": "Child", "active": false, "rotation": 90, "scale": [2, 3],
                      "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [10, 10]},
                      "position": [5, 6, 7], "components": [{"type": "Panel", "enabled": false}]}]})",
                                                            "t", AssetResolver());
    ASSERT_TRUE(loaded);
    const std::unique_ptr<Node> screen = loaded->Instantiate();
    screen->SetSizeDelta({200, 100});  // as a canvas would size the root
    const Node* child = screen->Find("Child");
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_EQ(child->LocalRotation(), 90.0f);
    EXPECT_EQ(child->LocalScale(), Vector3(2, 3, 1));
    EXPECT_EQ(child->LocalPosition().z, 7.0f);
    EXPECT_FALSE(child->GetComponent<Panel>()->IsEnabled());
}

// The example block of docs/content-format.md, which the doc says is this fixture.
std::string DocumentedExample() {
    const std::optional<std::string> doc =
        Files::ReadText(std::string(KQ_SOURCE_DIR) + "/docs/content-format.md");
    if (!doc) {
        return {};
    }
    const size_t marker = doc->find("<!-- example: tests/fixtures/content/example.json");
    const size_t start = doc->find("```json\n", marker);
    const size_t end = doc->find("\n```", start + 8);
    if (marker == std::string::npos || start == std::string::npos || end == std::string::npos) {
        return {};
    }
    return doc->substr(start + 8, end - start - 8);
}

TEST_F(SceneFileTest, TheDocumentedExampleLoadsAndWorks) {
    const std::optional<std::string> fixture = Files::ReadText(FixturePath("example.json"));
    ASSERT_TRUE(fixture);
    EXPECT_EQ(ContentJson::parse(DocumentedExample(), nullptr, false),
              ContentJson::parse(*fixture));

    const std::optional<Template> example = SceneFile::Load(FixturePath("example.json"));
    ASSERT_TRUE(example);
    EXPECT_TRUE(log.Lines().empty());
    World world;
    Node& feedback = world.AddRoot(example->Instantiate());
    auto* panel = feedback.GetComponent<Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Title, "Do you like the game?");
    EXPECT_EQ(panel->m_fadeTime, 0.25f);
    ASSERT_EQ(panel->Buttons.size(), 2u);
    EXPECT_EQ(panel->Buttons[0]->Label, "Yes");
    EXPECT_EQ(panel->Icon.Get(), feedback.Find("Heart"));

    panel->Buttons[1]->OnClick.Invoke();
    EXPECT_EQ(panel->calls, std::vector<std::string>{"LikeOrHateApp:false"});
    EXPECT_TRUE(feedback.Find("Heart")->ActiveSelf());

    Node* separator = panel->m_BreakTemplate.Instantiate(world, feedback);
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->GetComponent<Label>()->Text, "-");
    EXPECT_EQ(separator->SizeDelta(), Vector2(600, 4));
}

TEST_F(SceneFileTest, ASceneRegisteredWithTheWorldIsAwakeWithItsFieldsAndReferencesSet) {
    AwakeProbe::seen.clear();
    World world;
    SceneFile::RegisterScene(world, 1, "Main", FixturePath("awake_scene.json"));
    ASSERT_TRUE(world.LoadScene(1));
    EXPECT_EQ(world.ActiveSceneName(), "Main");
    EXPECT_EQ(AwakeProbe::seen,
              (std::vector<std::string>{"Awake root partner:Main menu sibling:Menu",
                                        "Awake menu partner:Main menu sibling:Scene"}));
    // The inactive node's probe wakes when first activated, fields already set.
    world.ActiveScene()->Find("Hidden")->SetActive(true);
    EXPECT_EQ(AwakeProbe::seen.back(), "Awake hidden partner:null sibling:null");
}

TEST_F(SceneFileTest, ABrokenSceneFileKeepsTheCurrentScene) {
    World world;
    SceneFile::RegisterScene(world, 0, "Good", FixturePath("awake_scene.json"));
    SceneFile::RegisterScene(world, 1, "Missing", FixturePath("no_such_scene.json"));
    ASSERT_TRUE(world.LoadScene(0));
    EXPECT_FALSE(world.LoadScene(1));
    EXPECT_EQ(world.ActiveSceneName(), "Good");
    EXPECT_TRUE(log.Contains("no_such_scene.json: cannot read the file"));
}

}  // namespace
}  // namespace engine::content_test
