#include "engine/content/BundleWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestComponents.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleLoader.h"
#include "engine/content/SceneFile.h"
#include "engine/content/TemplateAsset.h"
#include "engine/platform/Files.h"

namespace engine::content_test {
namespace {

using BundleWriterTest = ContentTest;

TEST_F(BundleWriterTest, AWrittenBundleOpensWithItsTemplatesTheirNamedTemplatesAndItsFiles) {
    const std::optional<Template> example = SceneFile::Load(FixturePath("example.json"));
    ASSERT_TRUE(example);
    const std::vector<uint8_t> binary = {0, 1, 2, 253, 254, 255, 'x'};

    BundleWriter writer;
    ASSERT_TRUE(writer.AddTemplate("Levels/Feedback", *example));
    ASSERT_TRUE(writer.AddText("notes/readme.txt", "read me"));
    ASSERT_TRUE(writer.AddBinary("art/raw.bin", binary));
    const ContentJson document = writer.ToJson();
    EXPECT_TRUE(document["templates"].contains("Separator"));  // used by the example's field
    EXPECT_EQ(document["assets"]["notes/readme.txt"]["type"], "txt");
    EXPECT_EQ(document["assets"]["art/raw.bin"]["type"], "bin");

    const std::string folder = ::testing::TempDir() + "content_bundle_writer";
    ASSERT_TRUE(Files::EnsureFolder(folder));
    ASSERT_TRUE(writer.Write(folder + "/feedback"));

    AssetDatabase assets(folder);
    BundleLoader loader(assets);
    BundleOpenRequest open = loader.OpenAsync("feedback");
    for (int frame = 0; frame < 1000 && !open.IsDone(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(open.IsDone());
    ASSERT_TRUE(open.Bundle()) << open.Error();
    Bundle& bundle = *open.Bundle();
    EXPECT_EQ(bundle.AssetNames(), (std::vector<std::string>{"Levels/Feedback", "Separator",
                                                             "art/raw.bin", "notes/readme.txt"}));

    const Ref<TemplateAsset> level = bundle.LoadAsset("Levels/Feedback").As<TemplateAsset>();
    ASSERT_TRUE(level);
    const std::unique_ptr<Node> feedback = level->Instantiate();
    auto* panel = feedback->GetComponent<Panel>();
    panel->Buttons[0]->OnClick.Invoke();
    EXPECT_EQ(panel->calls, std::vector<std::string>{"LikeOrHateApp:true"});
    EXPECT_EQ(panel->m_BreakTemplate.Instantiate()->GetComponent<Label>()->Text, "-");

    const Ref<TextAsset> raw =
        bundle.LoadAsset("art/raw.bin").As<TextAsset>();  // no loader: bytes as they are
    ASSERT_TRUE(raw);
    EXPECT_EQ(std::vector<uint8_t>(raw->Text().begin(), raw->Text().end()), binary);
}

TEST_F(BundleWriterTest, TwoEntriesOfOneNameAreAnErrorAndTheFirstStays) {
    BundleWriter writer;
    EXPECT_TRUE(writer.AddText("a.txt", "first"));
    EXPECT_FALSE(writer.AddText("a.txt", "second"));
    EXPECT_TRUE(writer.AddTemplateJson("T", {{"name", "first"}}));
    EXPECT_FALSE(writer.AddTemplateJson("T", {{"name", "second"}}));
    EXPECT_EQ(log.Lines().size(), 2u);
    const ContentJson document = writer.ToJson();
    EXPECT_EQ(document["assets"]["a.txt"]["text"], "first");
    EXPECT_EQ(document["templates"]["T"]["name"], "first");
}

}  // namespace
}  // namespace engine::content_test
