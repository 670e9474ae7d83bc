#include "engine/content/Template.h"

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/content/SceneFile.h"
#include "engine/events/Connection.h"
#include "engine/scene/World.h"

namespace engine::content_test {
namespace {

using TemplateTest = ContentTest;

Template LoadExample() {
    std::optional<Template> example = SceneFile::Load(FixturePath("example.json"));
    EXPECT_TRUE(example.has_value());
    return example ? *example : Template{};
}

TEST_F(TemplateTest, EachInstanceIsBuiltFreshAndItsReferencesPointIntoItself) {
    const Template example = LoadExample();
    std::unique_ptr<Node> first = example.Instantiate();
    const std::unique_ptr<Node> second = example.Instantiate();
    ASSERT_TRUE(first && second);

    auto* panel1 = first->GetComponent<Panel>();
    auto* panel2 = second->GetComponent<Panel>();
    ASSERT_NE(panel1, panel2);
    ASSERT_EQ(panel1->Buttons.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(panel1->Buttons[i]->GetNode().IsDescendantOf(*first));
        EXPECT_TRUE(panel2->Buttons[i]->GetNode().IsDescendantOf(*second));
    }
    EXPECT_EQ(panel1->Icon.Get(), first->Find("Heart"));
    EXPECT_EQ(panel2->Icon.Get(), second->Find("Heart"));

    // A change to one instance shows nowhere in the other, nor in the next instance.
    panel1->Title = "changed";
    first->Find("Buttons/Like")->GetComponent<ClickButton>()->OnClick.Invoke();
    EXPECT_EQ(panel1->calls, std::vector<std::string>{"LikeOrHateApp:true"});
    EXPECT_TRUE(panel2->calls.empty());
    EXPECT_EQ(example.Instantiate()->GetComponent<Panel>()->Title, "Do you like the game?");

    // Destroying the first instance leaves the second's references alive.
    const Ref<ClickButton> firstButton = panel1->Buttons[0];
    first.reset();
    EXPECT_TRUE(firstButton.IsNull());
    EXPECT_FALSE(panel2->Buttons[0].IsNull());
    second->Find("Buttons/Dislike")->GetComponent<ClickButton>()->OnClick.Invoke();
    EXPECT_EQ(panel2->calls, std::vector<std::string>{"LikeOrHateApp:false"});
}

TEST_F(TemplateTest, NothingIsAwakeUntilTheTreeIsAttached) {
    AwakeProbe::seen.clear();
    const std::optional<Template> scene = SceneFile::Load(FixturePath("awake_scene.json"));
    ASSERT_TRUE(scene);
    std::unique_ptr<Node> tree = scene->Instantiate();
    EXPECT_TRUE(AwakeProbe::seen.empty());
    EXPECT_FALSE(tree->IsLive());
    World world;
    Node& parent = world.AddRoot(std::make_unique<Node>("Parent"));
    Node* attached = scene->Instantiate(world, parent);
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->Parent(), &parent);
    EXPECT_EQ(AwakeProbe::seen.size(), 2u);
}

TEST_F(TemplateTest, BoundListenersCallTheirMethodsWithTheirArguments) {
    const std::optional<Template> loaded = SceneFile::Parse(R"({
        "name": "Root", "components": [{"type": "Panel"}],
        "children": [{"name": "Button", "components": [{"type": "ClickButton", "fields": {
            "OnClick": [
                {"target": {"ref": "", "component": "Panel"}, "method": "Count", "args": [3]},
                {"target": {"ref": "", "component": "Panel"}, "method": "SetVolume", "args": [1]},
                {"target": {"ref": "", "component": "Panel"}, "method": "Say", "args": ["hello"]},
                {"target": {"ref": "", "component": "Panel"}, "method": "Everything", "args": [true, 2, "x"]},
                {"target": {"ref": "Button", "component": "BaseButton"}, "method": "Press"}
            ],
            "OnValue": [
                {"target": {"ref": "", "component": "Panel"}, "method": "SetVolume", "passEventArguments": true},
                {"target": {"ref": "", "component": "Panel"}, "method": "SetVolume", "args": [0.25]},
                {"target": {"ref": "", "component": "Panel"}, "method": "Everything", "passEventArguments": true}
            ]}}]}]})",
                                                            "listeners.json", AssetResolver());
    ASSERT_TRUE(loaded);
    const std::unique_ptr<Node> root = loaded->Instantiate();
    auto* panel = root->GetComponent<Panel>();
    auto* button = root->Find("Button")->GetComponent<ClickButton>();

    button->OnClick.Invoke();
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"Count:3", "SetVolume:1.00", "Say:hello",
                                                      "Everything:true:2:x"}));
    EXPECT_EQ(button->presses, 1);

    panel->calls.clear();
    button->OnValue.Invoke(0.75f);
    EXPECT_EQ(panel->calls,
              (std::vector<std::string>{"SetVolume:0.75", "SetVolume:0.25", "Everything:0.75"}));

    // What a script runner reads: the declaring type, the method and the first static argument.
    const std::string three = "3";
    EXPECT_TRUE(button->OnClick.Calls("Panel", "Count", &three));
    EXPECT_TRUE(button->OnClick.Calls("BaseButton", "Press"));
    EXPECT_FALSE(button->OnClick.Calls("ClickButton", "Press"));
}

TEST_F(TemplateTest, ContentListenersRunBeforeCodeListenersAndSkipDestroyedTargets) {
    const std::unique_ptr<Node> feedback = LoadExample().Instantiate();
    auto* like = feedback->Find("Buttons/Like")->GetComponent<ClickButton>();
    std::vector<std::string> order;
    const Connection code = like->OnClick.AddListener([&] { order.push_back("code"); });
    like->OnClick.Invoke();
    EXPECT_EQ(feedback->GetComponent<Panel>()->calls,
              std::vector<std::string>{"LikeOrHateApp:true"});
    EXPECT_EQ(order, std::vector<std::string>{"code"});

    auto* dislike = feedback->Find("Buttons/Dislike")->GetComponent<ClickButton>();
    std::unique_ptr<Node> heart = feedback->DetachChild(*feedback->Find("Heart"));
    heart.reset();
    dislike->OnClick.Invoke();  // the SetActive target is gone: skipped, the panel still called
    EXPECT_EQ(feedback->GetComponent<Panel>()->calls.back(), "LikeOrHateApp:false");
}

TEST_F(TemplateTest, TemplateFieldsHoldInlineAndNamedTemplates) {
    const std::optional<Template> loaded = SceneFile::Parse(R"({
        "name": "List", "components": [{"type": "AllKinds", "fields": {
            "Entry": {"name": "Inline", "components": [{"type": "Label", "fields": {"Text": "in"}}],
                      "children": [{"name": "Part", "components": [{"type": "Panel", "fields": {
                          "Icon": {"ref": ""}, "m_BreakTemplate": {"template": "Row"}}}]}]},
            "Entries": [{"template": "Row"}, {"template": "Row"}, null]}}],
        "templates": {"Row": {"name": "Row", "components": [{"type": "Label", "fields": {"Text": "row"}}]}}})",
                                                            "templates.json", AssetResolver());
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Dependencies().size(), 1u);
    EXPECT_EQ(loaded->Dependencies()[0].first, "Row");
    EXPECT_FALSE(loaded->Json().contains("templates"));

    const std::unique_ptr<Node> list = loaded->Instantiate();
    auto* kinds = list->GetComponent<AllKinds>();
    ASSERT_EQ(kinds->Entries.size(), 3u);
    EXPECT_EQ(kinds->Entries[0], kinds->Entries[1]);  // one compiled template, shared
    EXPECT_EQ(kinds->Entries[0].Name(), "Row");
    EXPECT_TRUE(kinds->Entries[2].IsEmpty());

    // An inline template's references resolve inside its own instances.
    const std::unique_ptr<Node> inline1 = kinds->Entry.Instantiate();
    const std::unique_ptr<Node> inline2 = kinds->Entry.Instantiate();
    auto* part1 = inline1->Find("Part")->GetComponent<Panel>();
    EXPECT_EQ(part1->Icon.Get(), inline1.get());
    EXPECT_EQ(inline2->Find("Part")->GetComponent<Panel>()->Icon.Get(), inline2.get());
    EXPECT_EQ(part1->m_BreakTemplate.Instantiate()->GetComponent<Label>()->Text, "row");
    EXPECT_EQ(kinds->Entries[0].Instantiate()->GetComponent<Label>()->Text, "row");
}

TEST_F(TemplateTest, AnEmptyTemplateBuildsNothingWithAnError) {
    const Template empty;
    EXPECT_EQ(empty.Instantiate(), nullptr);
    World world;
    Node& root = world.AddRoot(std::make_unique<Node>("Root"));
    EXPECT_EQ(empty.Instantiate(world, root), nullptr);
    EXPECT_EQ(root.ChildCount(), 0u);
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace engine::content_test
