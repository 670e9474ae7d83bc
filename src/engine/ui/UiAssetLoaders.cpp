#include "engine/ui/UiAssetLoaders.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentJson.h"
#include "engine/content/TextAsset.h"
#include "engine/ui/DefaultFonts.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/JsonValues.h"
#include "engine/ui/MaterialAsset.h"
#include "engine/ui/SpriteAsset.h"

namespace engine {
namespace {

std::optional<ContentJson> ParseJson(const AssetData& data, ContentError& error) {
    const std::string text(data.bytes.begin(), data.bytes.end());
    ContentJson json = ContentJson::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error.Set("", "not a JSON document");
        return std::nullopt;
    }
    if (!json.is_object()) {
        error.Set("/root", "expected an object, got " + ContentError::Describe(json));
        return std::nullopt;
    }
    return json;
}

std::unique_ptr<Asset> LoadPicture(const AssetData& data, const AssetResolver&,
                                   ContentError& error) {
    auto sprite = std::make_unique<Sprite>(data.path, data.bytes);
    if (!sprite->IsValid()) {
        error.Set("", "the picture cannot be read");
        return nullptr;
    }
    return std::make_unique<SpriteAsset>(data.path, std::move(sprite));
}

std::unique_ptr<Asset> LoadSlicedSprite(const AssetData& data, const AssetResolver& resolver,
                                        ContentError& error) {
    const std::optional<ContentJson> json = ParseJson(data, error);
    if (!json) {
        return nullptr;
    }
    if (!json->contains("image") || !(*json)["image"].is_string()) {
        error.Set("/root/image", "expected the path of the picture");
        return nullptr;
    }
    SpriteBorder border;
    if (json->contains("border")) {
        const ContentJson& b = (*json)["border"];
        if (!b.is_array() || b.size() != 4) {
            error.Set("/root/border",
                      "expected [left, top, right, bottom], got " + ContentError::Describe(b));
            return nullptr;
        }
        float values[4];
        for (size_t i = 0; i < 4; ++i) {
            std::string message;
            const std::optional<float> value = JsonValues::Number(b[i], message);
            if (!value || *value < 0) {
                error.Set("/root/border/" + std::to_string(i),
                          value ? "a border cannot be negative" : message);
                return nullptr;
            }
            values[i] = *value;
        }
        border = {values[0], values[1], values[2], values[3]};
    }
    const std::string imagePath = (*json)["image"].get<std::string>();
    std::string message;
    const Ref<Asset> image = resolver.Resolve(imagePath, true, message);
    const Ref<TextAsset> bytes = image.As<TextAsset>();
    if (!bytes) {
        error.Set("/root/image", message.empty() ? "the picture cannot be read" : message);
        return nullptr;
    }
    const std::string& text = bytes->Text();
    auto sprite =
        std::make_unique<Sprite>(data.path, std::vector<uint8_t>(text.begin(), text.end()), border);
    if (!sprite->IsValid()) {
        error.Set("/root/image", "the picture \"" + imagePath + "\" cannot be read");
        return nullptr;
    }
    return std::make_unique<SpriteAsset>(data.path, std::move(sprite));
}

std::unique_ptr<Asset> LoadFont(const AssetData& data, const AssetResolver&, ContentError& error) {
    std::shared_ptr<Font> font = DefaultFonts::Library().FromBytes(data.bytes, data.path);
    if (!font) {
        error.Set("", "not a font FreeType can read");
        return nullptr;
    }
    return std::make_unique<FontAsset>(data.path, std::move(font));
}

std::unique_ptr<Asset> LoadMaterial(const AssetData& data, const AssetResolver& resolver,
                                    ContentError& error) {
    const std::optional<ContentJson> json = ParseJson(data, error);
    if (!json) {
        return nullptr;
    }
    MaterialEffect effect = MaterialEffect::Plain;
    if (json->contains("effect")) {
        const ContentJson& name = (*json)["effect"];
        const std::optional<MaterialEffect> parsed =
            name.is_string() ? Material::EffectFromName(name.get<std::string>()) : std::nullopt;
        if (!parsed) {
            error.Set("/root/effect", "expected \"Plain\", \"Blur\" or \"Blend\", got " +
                                          ContentError::Describe(name));
            return nullptr;
        }
        effect = *parsed;
    }
    auto material = std::make_unique<Material>(data.path, effect);
    for (const char* group : {"floats", "colors"}) {
        if (!json->contains(group)) {
            continue;
        }
        const ContentJson& params = (*json)[group];
        if (!params.is_object()) {
            error.Set(std::string("/root/") + group,
                      "expected an object, got " + ContentError::Describe(params));
            return nullptr;
        }
        for (const auto& [name, value] : params.items()) {
            std::string message;
            const std::string path =
                std::string("/root/") + group + "/" + ContentError::PointerStep(name);
            if (group[0] == 'f') {
                const std::optional<float> number = JsonValues::Number(value, message);
                if (!number) {
                    error.Set(path, message);
                    return nullptr;
                }
                material->SetFloat(name, *number);
            } else {
                const std::optional<Color> color = JsonValues::ParseColor(value, message);
                if (!color) {
                    error.Set(path, message);
                    return nullptr;
                }
                material->SetColor(name, *color);
            }
        }
    }
    if (json->contains("textures")) {
        const ContentJson& textures = (*json)["textures"];
        if (!textures.is_object()) {
            error.Set("/root/textures", "expected {\"_FromTex\": \"art/picture.svg\", ...}, got " +
                                            ContentError::Describe(textures));
            return nullptr;
        }
        for (const auto& [name, value] : textures.items()) {
            const std::string path = "/root/textures/" + ContentError::PointerStep(name);
            if (!value.is_string()) {
                error.Set(path,
                          "expected the path of a picture, got " + ContentError::Describe(value));
                return nullptr;
            }
            std::string message;
            const Ref<SpriteAsset> sprite =
                resolver.Resolve(value.get<std::string>(), false, message).As<SpriteAsset>();
            if (!sprite) {
                error.Set(path, message.empty()
                                    ? "\"" + value.get<std::string>() + "\" is not a picture"
                                    : message);
                return nullptr;
            }
            material->SetSprite(name, Ref<Sprite>(&sprite->GetSprite()));
        }
    }
    return std::make_unique<MaterialAsset>(data.path, std::move(material));
}

std::unique_ptr<Asset> LoadClip(const AssetData& data, const AssetResolver&, ContentError& error) {
    const std::optional<ContentJson> json = ParseJson(data, error);
    if (!json) {
        return nullptr;
    }
    return AnimationClip::FromJson(data.path, *json, error);
}

constexpr const char* kPlaceholderPicture =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
    R"(<rect width="64" height="64" fill="#FFFFFF"/>)"
    R"(<rect width="32" height="32" fill="#E0208C"/><rect x="32" y="32" width="32" height="32")"
    R"( fill="#E0208C"/><rect x="1" y="1" width="62" height="62" fill="none" stroke="#3E2F3A")"
    R"( stroke-width="2"/></svg>)";

std::unique_ptr<Asset> PlaceholderSprite(const std::string& path) {
    const std::string picture = kPlaceholderPicture;
    auto sprite =
        std::make_unique<Sprite>(path, std::vector<uint8_t>(picture.begin(), picture.end()));
    return std::make_unique<SpriteAsset>(path, std::move(sprite));
}

std::unique_ptr<Asset> StandInClip(const std::string& path) {
    auto clip = std::make_unique<AnimationClip>(path, "stand-in");
    clip->MarkStandIn();
    return clip;
}

}  // namespace

void UiAssetLoaders::RegisterStandIns(AssetDatabase& database) {
    for (const char* extension : {".png", ".svg", ".sprite"}) {
        database.RegisterStandIn(extension, PlaceholderSprite);
    }
    database.RegisterStandIn(".anim", StandInClip);
}

void UiAssetLoaders::Register(AssetDatabase& database) {
    database.RegisterLoader(".png", LoadPicture);
    database.RegisterLoader(".svg", LoadPicture);
    database.RegisterLoader(".sprite", LoadSlicedSprite);
    database.RegisterLoader(".ttf", LoadFont);
    database.RegisterLoader(".otf", LoadFont);
    database.RegisterLoader(".mat", LoadMaterial);
    database.RegisterLoader(".anim", LoadClip);
}

}  // namespace engine
