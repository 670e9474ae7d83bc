// Every field kind read from content, and written back to the same JSON by the scene writer.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneFile.h"
#include "engine/content/SceneWriter.h"
#include "engine/platform/Files.h"

namespace engine::content_test {
namespace {

using FieldCodecTest = ContentTest;

// Key order aside, the same JSON.
nlohmann::json Unordered(const ContentJson& json) {
    return nlohmann::json::parse(json.dump());
}

TEST_F(FieldCodecTest, EveryKindIsReadIntoItsMember) {
    AssetDatabase assets(FixturePath("assets"));
    const std::optional<Template> loaded = SceneFile::Load(FixturePath("all_kinds.json"), &assets);
    ASSERT_TRUE(loaded);
    const std::unique_ptr<Node> root = loaded->Instantiate();
    const auto& k = *root->GetComponent<AllKinds>();

    EXPECT_TRUE(k.Flag);
    EXPECT_EQ(k.Count, -7);
    EXPECT_FLOAT_EQ(k.Ratio, 0.1f);
    EXPECT_DOUBLE_EQ(k.Precise, 0.123456789012);
    EXPECT_EQ(k.Text, "héllo \"quoted\"");
    EXPECT_EQ(k.Feeling, Mood::Angry);
    EXPECT_EQ(k.Offset, Vector2(1.5f, -2.0f));
    EXPECT_EQ(k.Point, Vector3(1, 2, 3));
    EXPECT_EQ(k.Tint, Color::FromBytes(255, 128, 0, 64));
    ASSERT_EQ(k.Pulse.Keys().size(), 3u);
    EXPECT_EQ(k.Pulse.Keys()[0].outTangent, 2.0f);
    EXPECT_EQ(k.Pulse.Evaluate(0.25f), 0.0f);  // "in": "inf" on the middle key: a step
    EXPECT_EQ(k.Pulse.Evaluate(1.0f), 0.0f);
    EXPECT_EQ(k.Numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(k.Words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(k.Switches, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(k.Moods, (std::vector<Mood>{Mood::Happy, Mood::Calm}));
    ASSERT_EQ(k.Palette.size(), 2u);
    EXPECT_EQ(k.Palette[0], Color::Black());
    EXPECT_EQ(k.Palette[1], Color(0.5f, 0.25f, 0.125f, 1.0f));
    EXPECT_EQ(k.Target.Get(), root->Find("B/C"));
    EXPECT_EQ(k.ThePanel.Get(), root->Find("A")->GetComponent<Panel>());
    EXPECT_EQ(k.AnyWidget.Get(), root->Find("B")->GetComponent<Label>());
    ASSERT_EQ(k.Nodes.size(), 3u);
    EXPECT_EQ(k.Nodes[0].Get(), root.get());
    EXPECT_EQ(k.Nodes[1].Get(), root->Find("B"));
    EXPECT_TRUE(k.Nodes[2].IsNull());
    ASSERT_TRUE(k.Note);
    EXPECT_EQ(k.Note->Text(), "Hello from the assets folder.\n");
    EXPECT_EQ(k.Entry.Instantiate()->GetComponent<Label>()->Text, "inline");
    EXPECT_EQ(k.Entries[0].Name(), "Row");
    EXPECT_EQ(k.Speed(), 2.5f);
    EXPECT_EQ(k.Margins.left, 3);
    EXPECT_EQ(k.Margins.right, 4);

    const_cast<AllKinds&>(k).Clicked.Invoke();
    EXPECT_EQ(root->Find("A")->GetComponent<Panel>()->calls, std::vector<std::string>{"Say:hi"});
    EXPECT_FALSE(root->Find("B")->ActiveSelf());
}

TEST_F(FieldCodecTest, AnInstanceIsWrittenBackAsTheFileItCameFrom) {
    AssetDatabase assets(FixturePath("assets"));
    const std::string path = FixturePath("all_kinds.json");
    const std::optional<Template> loaded = SceneFile::Load(path, &assets);
    ASSERT_TRUE(loaded);
    const std::unique_ptr<Node> root = loaded->Instantiate();
    const ContentJson written = SceneWriter::Write(*root);
    EXPECT_EQ(Unordered(written), Unordered(ContentJson::parse(*Files::ReadText(path))));
    EXPECT_TRUE(log.Lines().empty());

    // And what was written loads again into the same tree.
    const std::optional<Template> again =
        SceneFile::Parse(written.dump(), "written.json", AssetResolver(&assets));
    ASSERT_TRUE(again);
    EXPECT_EQ(Unordered(SceneWriter::Write(*again->Instantiate())), Unordered(written));
}

struct WrittenCase {
    const char* field;
    const char* given;
    const char* written;
};

TEST_F(FieldCodecTest, ValuesAreWrittenInOneCanonicalForm) {
    const WrittenCase cases[] = {
        {"Tint", R"("#ff8000")", R"("#FF8000")"},
        {"Tint", R"([1, 0, 0])", R"("#FF0000")"},
        {"Tint", R"([1, 0, 0, 0.5])", R"([1.0, 0.0, 0.0, 0.5])"},
        {"Feeling", "5", R"("Angry")"},
        {"Moods", "[1, \"Calm\"]", R"(["Happy", "Calm"])"},
        {"Ratio", "3", "3.0"},
        {"Ratio", "0.3", "0.3"},
        {"Pulse", R"([{"t": 1, "v": 2, "in": 0, "out": "-inf"}, {"t": 0, "v": 1}])",
         R"([{"t": 0.0, "v": 1.0}, {"t": 1.0, "v": 2.0, "out": "-inf"}])"},
        {"Speed", "4", "4.0"},
    };
    for (const WrittenCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.given);
        const std::string text =
            std::string(R"({"components": [{"type": "AllKinds", "fields": {")") + c.field +
            "\": " + c.given + "}}]}";
        const std::optional<Template> loaded = SceneFile::Parse(text, "case.json", AssetResolver());
        ASSERT_TRUE(loaded);
        const ContentJson written = SceneWriter::Write(*loaded->Instantiate());
        EXPECT_EQ(written["components"][0]["fields"][c.field], ContentJson::parse(c.written));
    }
}

TEST_F(FieldCodecTest, TheWriterWarnsAboutReferencesItCannotExpress) {
    const std::optional<Template> loaded = SceneFile::Parse(
        R"({"name": "Root", "components": [{"type": "Panel"}], "children": [{"name": "Twin"}, {"name": "Twin"}]})",
        "twins.json", AssetResolver());
    ASSERT_TRUE(loaded);
    const std::unique_ptr<Node> root = loaded->Instantiate();
    Node outside("Outside");
    auto* panel = root->GetComponent<Panel>();
    panel->Icon = root->Child(1);  // the second "Twin": a path finds the first
    ContentJson written = SceneWriter::Write(*root);
    EXPECT_EQ(written["components"][0]["fields"]["Icon"], (ContentJson{{"ref", "Twin"}}));
    EXPECT_TRUE(log.Contains("names an earlier sibling too"));

    log.Sink().Clear();
    panel->Icon = &outside;
    written = SceneWriter::Write(*root);
    EXPECT_FALSE(written["components"][0].contains("fields"));  // null is the default: left out
    EXPECT_TRUE(log.Contains("points outside the written tree"));
}

}  // namespace
}  // namespace engine::content_test
