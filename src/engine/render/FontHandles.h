#pragma once
// FontHandles: owning handles for FreeType and fontconfig objects. The FreeType library handle is
// shared: every Font keeps the library alive, so a face is always released before its library
// whatever order the owners die in.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace engine {

struct FreeTypeFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct FontconfigConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct FontconfigPatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

using FreeTypeLibraryHandle = std::shared_ptr<FT_LibraryRec_>;
using FreeTypeFaceHandle = std::unique_ptr<FT_FaceRec_, FreeTypeFaceDeleter>;
using FontconfigConfigHandle = std::unique_ptr<FcConfig, FontconfigConfigDeleter>;
using FontconfigPatternHandle = std::unique_ptr<FcPattern, FontconfigPatternDeleter>;

// A fresh FreeType library, or null (with an error line) when FreeType cannot start.
FreeTypeLibraryHandle CreateFreeTypeLibrary();

}  // namespace engine
