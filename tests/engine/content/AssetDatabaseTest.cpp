#include "engine/content/AssetDatabase.h"

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/content/TemplateAsset.h"
#include "engine/platform/Files.h"

namespace engine::content_test {
namespace {

// What a renderer's image loader would make; here it keeps the bytes it was given.
class Blob : public Asset {
public:
    Blob(std::string path, std::vector<uint8_t> bytes)
        : Asset(std::move(path)), bytes(std::move(bytes)) {}
    std::vector<uint8_t> bytes;
};

using AssetDatabaseTest = ContentTest;

TEST_F(AssetDatabaseTest, AssetsAreCachedByPathAndReleasedOnRequest) {
    AssetDatabase assets(FixturePath("assets"));
    const Ref<TextAsset> note = assets.Load<TextAsset>("notes/hello.txt");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->Text(), "Hello from the assets folder.\n");
    EXPECT_EQ(note->Path(), "notes/hello.txt");
    EXPECT_EQ(assets.Load<TextAsset>("/notes/hello.txt"),
              note);  // a leading slash names the same asset
    EXPECT_TRUE(assets.IsLoaded("notes/hello.txt"));

    assets.Release("notes/hello.txt");
    EXPECT_TRUE(note.IsNull());
    EXPECT_FALSE(assets.IsLoaded("notes/hello.txt"));
    const Ref<TextAsset> again = assets.Load<TextAsset>("notes/hello.txt");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Text(), "Hello from the assets folder.\n");
}

TEST_F(AssetDatabaseTest, DestroyingTheDatabaseNullsItsAssets) {
    Ref<TextAsset> note;
    {
        AssetDatabase assets(FixturePath("assets"));
        note = assets.Load<TextAsset>("notes/hello.txt");
        ASSERT_TRUE(note);
    }
    EXPECT_TRUE(note.IsNull());
}

TEST_F(AssetDatabaseTest, LoadersArePickedByExtension) {
    AssetDatabase assets(FixturePath("assets"));
    std::vector<std::string> decoded;
    assets.RegisterLoader(".TXT", [&](const AssetData& data, const AssetResolver&, ContentError&) {
        decoded.push_back(data.path);
        return std::make_unique<Blob>(data.path, data.bytes);
    });
    const Ref<Blob> blob = assets.Load<Blob>("notes/hello.txt");
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->bytes.size(), 30u);
    EXPECT_EQ(decoded, std::vector<std::string>{"notes/hello.txt"});
    // Any file may still be read as text, whatever its loader.
    const Ref<TextAsset> text = assets.Load<TextAsset>("notes/hello.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "Hello from the assets folder.\n");
    EXPECT_EQ(decoded.size(), 1u);
}

TEST_F(AssetDatabaseTest, JsonFilesAreTemplatesWhoseAssetsResolveThroughTheDatabase) {
    AssetDatabase assets(FixturePath("assets"));
    const Ref<TemplateAsset> card = assets.Load<TemplateAsset>("scenes/card.json");
    ASSERT_TRUE(card);
    const std::unique_ptr<Node> built = card->Instantiate();
    ASSERT_TRUE(built);
    auto* kinds = built->GetComponent<AllKinds>();
    EXPECT_EQ(kinds->Note, assets.Load<TextAsset>("notes/hello.txt"));

    // Releasing the asset an instance uses nulls it there; the next instance loads it again.
    assets.Release("notes/hello.txt");
    EXPECT_TRUE(kinds->Note.IsNull());
    EXPECT_TRUE(card->Instantiate()->GetComponent<AllKinds>()->Note);
}

TEST_F(AssetDatabaseTest, ProblemsAreOneErrorLineAndANullRef) {
    struct Case {
        const char* what;
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"missing file", "notes/missing.txt", "cannot read the asset \"notes/missing.txt\""},
        {"climbing out of the folder", "../content/example.json",
         "climbs out of the assets folder"},
        {"empty path", "/", "an asset path is empty"},
        {"wrong type", "notes/hello.txt", "the asset is not of the type asked for"},
    };
    AssetDatabase assets(FixturePath("assets"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Sink().Clear();
        EXPECT_FALSE(assets.Load<TemplateAsset>(c.path));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].rfind("content: ", 0), 0u);
        EXPECT_TRUE(log.Contains(c.message)) << log.Lines()[0];
    }
}

TEST_F(AssetDatabaseTest, BrokenTemplateFilesNameTheFileAndThePathInside) {
    const std::string folder = ::testing::TempDir() + "content_assets_broken";
    ASSERT_TRUE(Files::EnsureFolder(folder));
    const std::pair<const char*, const char*> files[] = {
        {"bad.json", R"({"components": [{"type": "Nope"}]})"},
        {"uses_bad.json",
         R"({"components": [{"type": "Panel", "fields": {"Next": {"asset": "bad.json"}}}]})"},
        {"self.json",
         R"({"components": [{"type": "Panel", "fields": {"Next": {"asset": "self.json"}}}]})"},
    };
    for (const auto& [name, text] : files) {
        ASSERT_TRUE(Files::WriteTextAtomic(folder + "/" + name, text));
    }
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"bad.json", "bad.json: /root/components/0/type: unknown component type \"Nope\""},
        {"uses_bad.json",
         "uses_bad.json: /root/components/0/fields/Next: the asset \"bad.json\" cannot be loaded"},
        {"self.json", "the asset \"self.json\" refers to itself while it loads"},
    };
    AssetDatabase assets(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        log.Sink().Clear();
        EXPECT_FALSE(assets.Load(c.file));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(c.message)) << log.Lines()[0];
    }
}

}  // namespace
}  // namespace engine::content_test

namespace engine::content_test {
namespace {

// With a stand-in for the extension, a file that is missing or does not decode gives the stand-in
// (cached, its problem in one error line); without one, and for text, the load still fails.
TEST_F(AssetDatabaseTest, AFileThatCannotLoadGivesTheStandInOfItsExtension) {
    AssetDatabase assets(FixturePath("assets"));
    assets.RegisterLoader(".txt",
                          [](const AssetData& data, const AssetResolver&,
                             ContentError& error) -> std::unique_ptr<Asset> {
                              if (data.path == "notes/hello.txt") {
                                  error.Set("", "not a blob");
                                  return nullptr;
                              }
                              return std::make_unique<Blob>(data.path, data.bytes);
                          });
    int made = 0;
    assets.RegisterStandIn(".TXT", [&made](const std::string& path) -> std::unique_ptr<Asset> {
        ++made;
        return std::make_unique<Blob>(path, std::vector<uint8_t>{'?'});
    });
    for (const char* path : {"notes/missing.txt", "notes/hello.txt"}) {
        SCOPED_TRACE(path);
        log.Sink().Clear();
        const Ref<Blob> blob = assets.Load<Blob>(path);
        ASSERT_TRUE(blob);
        EXPECT_EQ(blob->bytes, std::vector<uint8_t>{'?'});
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Lines()[0].ends_with("; a stand-in is used")) << log.Lines()[0];
        EXPECT_EQ(assets.Load<Blob>(path), blob) << "cached like any asset";
    }
    EXPECT_EQ(made, 2);
    EXPECT_FALSE(assets.Load<TextAsset>("notes/missing.txt")) << "text has no stand-in";
    EXPECT_FALSE(assets.Load<TemplateAsset>("scenes/missing.json"));
}

}  // namespace
}  // namespace engine::content_test
