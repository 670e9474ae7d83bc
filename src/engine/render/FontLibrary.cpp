#include "engine/render/FontLibrary.h"

#include <strings.h>

#include "engine/core/Log.h"

namespace engine {

FontLibrary::FontLibrary()
    : m_freeType(CreateFreeTypeLibrary()), m_fontconfig(FcInitLoadConfigAndFonts()) {
    if (!m_fontconfig) {
        Log::Error("Fonts: fontconfig could not load its configuration; no system fonts");
    }
}

FontLibrary::~FontLibrary() = default;

FontLibrary::Match FontLibrary::FindMatch(std::string_view family, bool bold) const {
    Match match;
    if (!m_fontconfig) {
        return match;
    }
    FontconfigPatternHandle pattern(FcPatternCreate());
    if (!pattern) {
        return match;
    }
    const std::string name(family);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(m_fontconfig.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    FontconfigPatternHandle found(FcFontMatch(m_fontconfig.get(), pattern.get(), &result));
    if (!found) {
        return match;
    }
    FcChar8* file = nullptr;
    FcChar8* foundFamily = nullptr;
    int index = 0;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) == FcResultMatch && file) {
        match.file = reinterpret_cast<const char*>(file);
    }
    if (FcPatternGetString(found.get(), FC_FAMILY, 0, &foundFamily) == FcResultMatch &&
        foundFamily) {
        match.family = reinterpret_cast<const char*>(foundFamily);
    }
    if (FcPatternGetInteger(found.get(), FC_INDEX, 0, &index) == FcResultMatch) {
        match.faceIndex = index;
    }
    return match;
}

std::string FontLibrary::FindFile(std::string_view family, bool bold) const {
    return FindMatch(family, bold).file;
}

std::shared_ptr<Font> FontLibrary::Get(std::string_view family, bool bold) {
    const auto key = std::make_pair(std::string(family), bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        return it->second;
    }
    const Match match = FindMatch(family, bold);
    if (match.file.empty()) {
        Log::Error("Fonts: no font file found for '" + key.first + "'");
        return nullptr;
    }
    if (strcasecmp(match.family.c_str(), key.first.c_str()) != 0) {
        Log::Warning("Fonts: '" + key.first + "' is not installed; using '" + match.family + "'");
    }
    std::shared_ptr<Font> font = Font::FromFile(m_freeType, match.file, match.faceIndex);
    if (font) {
        m_fonts.emplace(key, font);
    }
    return font;
}

std::shared_ptr<Font> FontLibrary::FromBytes(std::vector<uint8_t> bytes, std::string name) {
    return Font::FromBytes(m_freeType, std::move(bytes), std::move(name));
}

}  // namespace engine
