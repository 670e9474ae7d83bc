#include "engine/content/Bundle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestComponents.h"
#include "engine/content/BundleLoader.h"
#include "engine/content/TemplateAsset.h"

namespace engine::content_test {
namespace {

class Blob : public Asset {
public:
    Blob(std::string path, std::vector<uint8_t> bytes)
        : Asset(std::move(path)), bytes(std::move(bytes)) {}
    std::vector<uint8_t> bytes;
};

// Polls as the frame loop would, a little apart, for a bounded number of frames.
template <class Request>
bool PollUntilDone(Request& request) {
    for (int frame = 0; frame < 1000; ++frame) {
        if (request.IsDone()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class BundleTest : public ContentTest {
protected:
    BundleTest() : assets(FixturePath("assets")), loader(assets) {
        assets.RegisterLoader(".png",
                              [](const AssetData& data, const AssetResolver&,
                                 ContentError& error) -> std::unique_ptr<Asset> {
                                  if (data.bytes.size() < 4 || data.bytes[1] != 'P') {
                                      error.Set("", "not a PNG image");
                                      return nullptr;
                                  }
                                  return std::make_unique<Blob>(data.path, data.bytes);
                              });
    }

    AssetDatabase assets;
    BundleLoader loader;
};

const char* const kLevel = "Levels/Category/Scene1";

TEST_F(BundleTest, OpenLoadInstantiateAndUnloadThroughPolling) {
    BundleOpenRequest open = loader.OpenAsync("bundles/levels/category/scene1");
    ASSERT_TRUE(PollUntilDone(open));
    ASSERT_TRUE(open.Bundle()) << open.Error();
    Bundle& bundle = *open.Bundle();
    EXPECT_TRUE(bundle.Contains(kLevel));
    EXPECT_FALSE(bundle.Contains("levels/category/scene1"));  // names keep their case

    AssetLoadRequest load = bundle.LoadAssetAsync(kLevel);
    EXPECT_FALSE(load.GetAsset());  // nothing happens inside the call
    ASSERT_TRUE(PollUntilDone(load));
    const Template level = load.GetTemplate();
    ASSERT_FALSE(level.IsEmpty());

    const std::unique_ptr<Node> instance = level.Instantiate();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->GetComponent<Panel>()->Title, "Scene one");
    auto* card = instance->Find("Card")->GetComponent<AllKinds>();
    // The bundle's own file wins over the assets folder's file of the same name.
    ASSERT_TRUE(card->Note);
    EXPECT_EQ(card->Note->Text(), "Hello from the bundle.");
    EXPECT_EQ(card->Entry.Instantiate()->GetComponent<Label>()->Text, "row");

    // Files are decoded with the database's loaders, from base64 where they are binary.
    const Ref<Blob> dot = bundle.LoadAsset("art/dot.png").As<Blob>();
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->bytes, (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0, 1, 2, 255}));

    const Ref<Asset> levelAsset = load.GetAsset();
    const Ref<TextAsset> note = card->Note;
    bundle.Unload(true);
    EXPECT_TRUE(levelAsset.IsNull());
    EXPECT_TRUE(note.IsNull());
    EXPECT_TRUE(dot.IsNull());
    EXPECT_TRUE(card->Note.IsNull());
    EXPECT_FALSE(bundle.IsLoaded());
    // The template value itself stays usable; with the bundle unloaded, its asset references
    // fall back to the asset database.
    const std::unique_ptr<Node> later = level.Instantiate();
    ASSERT_TRUE(later);
    EXPECT_EQ(later->Find("Card")->GetComponent<AllKinds>()->Note->Text(),
              "Hello from the assets folder.\n");
}

TEST_F(BundleTest, UnloadKeepingObjectsFreesOnlyTheBundleData) {
    BundleOpenRequest open = loader.OpenAsync("bundles/levels/category/scene1");
    ASSERT_TRUE(PollUntilDone(open) && open.Bundle());
    const Ref<Asset> level = open.Bundle()->LoadAsset(kLevel);
    ASSERT_TRUE(level);
    open.Bundle()->Unload(false);
    EXPECT_TRUE(level);
    EXPECT_FALSE(open.Bundle()->LoadAsset("Row"));
    // The request owns the bundle: once it goes, so does all that was loaded from it.
    { BundleOpenRequest gone = std::move(open); }
    EXPECT_TRUE(level.IsNull());
}

TEST_F(BundleTest, FilesThatCannotBeOpenedEndTheRequestWithOneError) {
    struct Case {
        const char* what;
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {"missing", "bundles/no_such_bundle", "cannot read the bundle file"},
        {"truncated", "bundles/truncated", "invalid JSON: parse error"},
        {"not a bundle", "notes/hello.txt", "invalid JSON"},
        {"a scene file", "scenes/card.json", "/root/name: unknown key \"name\" in a bundle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Sink().Clear();
        BundleOpenRequest open = loader.OpenAsync(c.path);
        ASSERT_TRUE(PollUntilDone(open));
        EXPECT_FALSE(open.Bundle());
        EXPECT_NE(open.Error().find(c.message), std::string::npos) << open.Error();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0], open.Error());
        EXPECT_EQ(log.Lines()[0].rfind("content: " + FixturePath("assets/" + c.path) + ": ", 0),
                  0u);
    }
}

TEST_F(BundleTest, DocumentsOfTheWrongShapeAreRejectedWithTheirPath) {
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {R"({"format": "other", "version": 1})",
         "content: b: /root/format: expected \"kinquest-bundle\", got \"other\""},
        // A long value is quoted up to a whole character, not cut inside one.
        {R"({"format": "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxłódź i tak dalej", "version": 1})",
         "content: b: /root/format: expected \"kinquest-bundle\", got \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"..."},
        {R"({"format": "kinquest-bundle", "version": 2})",
         "content: b: /root/version: version 2 is not supported (this build reads version 1)"},
        {R"({"format": "kinquest-bundle", "version": 1, "assets": {"a/b.png": {"type": "png", "base64": "%%%"}}})",
         "content: b: /root/assets/a~1b.png/base64: not valid base64"},
        {R"({"format": "kinquest-bundle", "version": 1, "assets": {"x": {"type": "text"}}})",
         "content: b: /root/assets/x: a bundle asset holds either \"text\" or \"base64\""},
        {R"({"format": "kinquest-bundle", "version": 1, "templates": []})",
         "content: b: /root/templates: expected an object of named templates, got a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BundleReadResult result = BundleReader::FromText(c.text, "b");
        EXPECT_FALSE(result.contents.has_value());
        EXPECT_EQ(result.error, c.line);
    }
}

TEST_F(BundleTest, ABrokenTemplateOrAMissingNameLoadsNothingAndTheRestStillLoads) {
    BundleOpenRequest open = loader.OpenAsync("bundles/broken");
    ASSERT_TRUE(PollUntilDone(open) && open.Bundle());
    Bundle& bundle = *open.Bundle();

    AssetLoadRequest broken = bundle.LoadAssetAsync("Broken");
    ASSERT_TRUE(PollUntilDone(broken));
    EXPECT_FALSE(broken.GetAsset());
    EXPECT_TRUE(broken.GetTemplate().IsEmpty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "content: " + FixturePath("assets/bundles/broken") +
                                  ": /root/templates/Broken/children/0/components/0/fields/Txet: "
                                  "unknown field \"Txet\" on Label");

    log.Sink().Clear();
    AssetLoadRequest missing = bundle.LoadAssetAsync("broken");
    ASSERT_TRUE(PollUntilDone(missing));
    EXPECT_FALSE(missing.GetAsset());
    EXPECT_NE(missing.Error().find("no asset named \"broken\""), std::string::npos);
    EXPECT_EQ(log.Sink().Entries().at(0).level, LogLevel::Warning);

    AssetLoadRequest fine = bundle.LoadAssetAsync("Fine");
    ASSERT_TRUE(PollUntilDone(fine));
    EXPECT_FALSE(fine.GetTemplate().IsEmpty());
}

TEST_F(BundleTest, ALoadPolledAfterTheBundleIsGoneEndsWithNothing) {
    std::optional<BundleOpenRequest> open = loader.OpenAsync("bundles/levels/category/scene1");
    ASSERT_TRUE(PollUntilDone(*open) && open->Bundle());
    AssetLoadRequest afterUnload = open->Bundle()->LoadAssetAsync(kLevel);
    AssetLoadRequest afterDestroy = open->Bundle()->LoadAssetAsync(kLevel);
    open->Bundle()->Unload(true);
    ASSERT_TRUE(PollUntilDone(afterUnload));
    EXPECT_FALSE(afterUnload.GetAsset());
    open.reset();
    ASSERT_TRUE(PollUntilDone(afterDestroy));
    EXPECT_FALSE(afterDestroy.GetAsset());
}

TEST_F(BundleTest, AnAbandonedRequestIsSafe) {
    // Destroyed while (or right after) the worker reads: the destructor waits, nothing leaks.
    for (int i = 0; i < 8; ++i) {
        BundleOpenRequest open = loader.OpenAsync("bundles/levels/category/scene1");
    }
    BundleOpenRequest reused = loader.OpenAsync("bundles/no_such_bundle");
    reused = loader.OpenAsync("bundles/levels/category/scene1");
    ASSERT_TRUE(PollUntilDone(reused));
    EXPECT_TRUE(reused.Bundle());
}

}  // namespace
}  // namespace engine::content_test
