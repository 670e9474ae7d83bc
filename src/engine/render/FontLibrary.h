#pragma once
// FontLibrary: finds the game's fonts on the system through fontconfig and keeps one Font per
// family and weight. The app makes one at start; the UI layer asks it for the font a text widget
// names (the default is Noto Sans from fonts-noto-core, which covers Polish and Spanish letters).
//
// A family that is not installed falls back to fontconfig's closest match, with a warning line.
// If no font can be read at all, Get returns null (with an error line) and text draws nothing.
//
// Lifetime: fonts are shared; they stay valid after the library is gone.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/FontHandles.h"

namespace engine {

class FontLibrary {
public:
    static constexpr std::string_view kDefaultFamily = "Noto Sans";

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font file fontconfig picks for a family and weight; empty when none.
    std::string FindFile(std::string_view family, bool bold) const;

    std::shared_ptr<Font> Get(std::string_view family, bool bold = false);
    std::shared_ptr<Font> Default(bool bold = false) { return Get(kDefaultFamily, bold); }
    // A font from bytes (a bundle's font asset), not cached here.
    std::shared_ptr<Font> FromBytes(std::vector<uint8_t> bytes, std::string name);

private:
    struct Match {
        std::string file;
        int faceIndex = 0;
        std::string family;
    };
    Match FindMatch(std::string_view family, bool bold) const;

    FreeTypeLibraryHandle m_freeType;
    FontconfigConfigHandle m_fontconfig;
    std::map<std::pair<std::string, bool>, std::shared_ptr<Font>> m_fonts;
};

}  // namespace engine
