#pragma once
// DefaultFonts: the process-wide font library behind text widgets that name no font asset, and
// behind font assets loaded from bytes. Made on first use (fontconfig start-up is not free) and
// kept until the process ends; fonts it hands out are shared and outlive it safely.
#include <memory>

#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"

namespace engine {

class DefaultFonts {
public:
    static FontLibrary& Library();
    // The default family (Noto Sans), regular or bold; null when no font can be read at all.
    static std::shared_ptr<Font> Get(bool bold);
};

}  // namespace engine
