#include "engine/ui/UiAssetLoaders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetResolver.h"
#include "engine/core/Log.h"
#include "engine/ui/MaterialAsset.h"
#include "engine/ui/SpriteAsset.h"

namespace engine {
namespace {

// Material files decoded against the gallery's art folder, so that their pictures resolve.
class MaterialFileTest : public ::testing::Test {
protected:
    MaterialFileTest() : assets(std::string(KQ_SOURCE_DIR) + "/tests/fixtures/gallery") {
        UiAssetLoaders::Register(assets);
    }

    std::unique_ptr<Asset> Decode(const std::string& text, ContentError& error) {
        const AssetData data{"materials/test.mat", "test.mat",
                             std::vector<uint8_t>(text.begin(), text.end())};
        return assets.Decode(data, ".mat", AssetResolver(&assets), error);
    }

    ScopedLogCapture log;
    AssetDatabase assets;
};

TEST_F(MaterialFileTest, ReadsEffectParametersAndPictures) {
    ContentError error("test.mat");
    const std::unique_ptr<Asset> asset = Decode(R"({
        "effect": "Blend",
        "floats": {"_blend": 0.25},
        "colors": {"_Color": "#FF000080"},
        "textures": {"_FromTex": "art/day.svg", "_TargetTex": "art/panel.sprite"}
    })",
                                                error);
    ASSERT_NE(asset, nullptr) << error.Text();
    const Material& material = dynamic_cast<MaterialAsset&>(*asset).GetMaterial();
    EXPECT_EQ(material.Effect(), MaterialEffect::Blend);
    EXPECT_FLOAT_EQ(material.GetFloat("_blend"), 0.25f);
    EXPECT_NEAR(material.GetColor("_Color").a, 128.0f / 255.0f, 1e-3f);
    const Ref<SpriteAsset> day = assets.Load<SpriteAsset>("art/day.svg");
    ASSERT_TRUE(day);
    EXPECT_EQ(material.GetSprite("_FromTex"), &day->GetSprite()) << "the database's own sprite";
    ASSERT_NE(material.GetSprite("_TargetTex"), nullptr);
    EXPECT_EQ(material.GetSprite("_TargetTex")->Border().left, 16.0f);
}

TEST_F(MaterialFileTest, ABrokenMaterialNamesWhereItIsWrong) {
    struct Case {
        const char* text;
        const char* path;
    };
    const Case cases[] = {
        {"[]", "/root"},
        {R"({"effect": "Glow"})", "/root/effect"},
        {R"({"floats": {"_Size": "big"}})", "/root/floats/_Size"},
        {R"({"colors": {"_Color": "#GG0000"}})", "/root/colors/_Color"},
        {R"({"textures": ["art/day.svg"]})", "/root/textures"},
        {R"({"textures": {"_FromTex": 3}})", "/root/textures/_FromTex"},
        {R"({"textures": {"_FromTex": "art/none.svg"}})", "/root/textures/_FromTex"},
        {R"({"textures": {"_FromTex": "materials/blur.mat"}})", "/root/textures/_FromTex"},
    };
    for (const Case& c : cases) {
        ContentError error("test.mat");
        EXPECT_EQ(Decode(c.text, error), nullptr) << c.text;
        EXPECT_EQ(error.Path(), c.path) << c.text << ": " << error.Text();
        EXPECT_FALSE(error.Message().empty()) << c.text;
    }
}

}  // namespace
}  // namespace engine
