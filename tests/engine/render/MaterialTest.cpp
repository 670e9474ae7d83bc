#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

// The blur overlay copies its image's material and then drives the copy every frame; the shared
// original must stay as content made it.
TEST(MaterialTest, CloneIsIndependentOfItsOriginal) {
    Material original("blur", MaterialEffect::Blur);
    original.SetFloat("_Size", 1.4f);
    original.SetColor("_Color", Color(1, 0, 0));
    auto copy = original.Clone();
    EXPECT_EQ(copy->GetName(), "blur");
    EXPECT_EQ(copy->Effect(), MaterialEffect::Blur);
    EXPECT_FLOAT_EQ(copy->GetFloat("_Size"), 1.4f);
    copy->SetFloat("_Size", 0.0f);
    copy->SetColor("_Color", Color::White());
    copy->SetFloat("_Bright", 0.4f);
    EXPECT_FLOAT_EQ(original.GetFloat("_Size"), 1.4f);
    EXPECT_EQ(original.GetColor("_Color"), Color(1, 0, 0));
    EXPECT_FALSE(original.HasFloat("_Bright"));
}

TEST(MaterialTest, UnsetParametersReadAsTheirFallback) {
    Material material;
    EXPECT_FLOAT_EQ(material.GetFloat("_blend"), 0.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_blend", 0.25f), 0.25f);
    EXPECT_EQ(material.GetColor("_Color"), Color::White());
    EXPECT_EQ(material.GetTexture("_FromTex"), nullptr);
    // Names are exact: "_blend" is not "_Blend".
    material.SetFloat("_Blend", 1.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_blend"), 0.0f);
}

TEST(MaterialTest, EverySetChangesTheVersion) {
    Material material;
    uint64_t last = material.Version();
    const std::function<void()> changes[] = {
        [&] { material.SetFloat("_Size", 1); },
        [&] { material.SetFloat("_Size", 2); },
        [&] { material.SetColor("_Color", Color::Black()); },
        [&] { material.SetTexture("_FromTex", Ref<Texture>()); },
        [&] { material.SetEffect(MaterialEffect::Blend); },
    };
    for (const auto& change : changes) {
        change();
        EXPECT_NE(material.Version(), last);
        last = material.Version();
    }
}

TEST(MaterialTest, EffectNamesRoundTrip) {
    for (MaterialEffect effect :
         {MaterialEffect::Plain, MaterialEffect::Blur, MaterialEffect::Blend}) {
        EXPECT_EQ(Material::EffectFromName(Material::EffectName(effect)), effect);
    }
    EXPECT_EQ(Material::EffectFromName("Sparkle"), std::nullopt);
}

}  // namespace
}  // namespace engine
