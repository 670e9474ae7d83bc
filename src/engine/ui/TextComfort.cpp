#include "engine/ui/TextComfort.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/Utf8.h"
#include "engine/scene/World.h"
#include "engine/ui/DefaultFonts.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

TextComfort::Values& Stored() {
    static TextComfort::Values values;
    return values;
}

float Within(float value, float low, float high) {
    if (!(value >= low)) {
        return low;
    }
    return std::min(value, high);
}

bool Covers(const Font& font, std::string_view text) {
    // Markup (<color=...>) is plain ASCII, which every face has.
    for (size_t pos = 0; pos < text.size();) {
        const char32_t c = Utf8::Next(text, pos);
        if (c >= 0x20 && c != 0x7F && c != 0xAD && font.GlyphIndex(c) == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

const TextComfort::Values& TextComfort::Get() {
    return Stored();
}

void TextComfort::Set(const Values& values, World* world) {
    Values clamped = values;
    clamped.scale = Within(values.scale, 1.0f, 2.0f);
    clamped.lineSpacing = Within(values.lineSpacing, 1.0f, 1.5f);
    if (clamped == Stored()) {
        return;
    }
    Stored() = clamped;
    if (!world) {
        return;
    }
    for (Text* text : world->FindObjectsOfType<Text>(true)) {
        text->ComfortChanged();
    }
    world->MarkDirty();
}

std::shared_ptr<Font> TextComfort::FaceFor(std::string_view text, std::shared_ptr<Font> normal,
                                           bool bold) {
    if (!Stored().dyslexicFont) {
        return normal;
    }
    // Asked of fontconfig once per weight; a missing family falls back to a face that is not it.
    static const auto find = [](bool heavy) -> std::shared_ptr<Font> {
        FontLibrary& library = DefaultFonts::Library();
        if (library.FindFile(kDyslexicFamily, heavy).find("OpenDyslexic") == std::string::npos) {
            return nullptr;
        }
        return library.Get(kDyslexicFamily, heavy);
    };
    static const std::shared_ptr<Font> regular = find(false);
    static const std::shared_ptr<Font> heavy = find(true);
    const std::shared_ptr<Font>& face = bold ? heavy : regular;
    if (!face || !Covers(*face, text)) {
        return normal;
    }
    return face;
}

}  // namespace engine
