#pragma once
// FontHandles: owning handles for FreeType, HarfBuzz and fontconfig objects. The FreeType library
// handle is shared: every Font keeps the library alive, so a face is always released before its
// library whatever order the owners die in.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <memory>

namespace engine {

struct FreeTypeFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct HarfBuzzFaceDeleter {
    void operator()(hb_face_t* face) const { hb_face_destroy(face); }
};
struct HarfBuzzFontDeleter {
    void operator()(hb_font_t* font) const { hb_font_destroy(font); }
};
struct HarfBuzzBufferDeleter {
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};
struct FontconfigConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct FontconfigPatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

using FreeTypeLibraryHandle = std::shared_ptr<FT_LibraryRec_>;
using FreeTypeFaceHandle = std::unique_ptr<FT_FaceRec_, FreeTypeFaceDeleter>;
using HarfBuzzFaceHandle = std::unique_ptr<hb_face_t, HarfBuzzFaceDeleter>;
using HarfBuzzFontHandle = std::unique_ptr<hb_font_t, HarfBuzzFontDeleter>;
using HarfBuzzBufferHandle = std::unique_ptr<hb_buffer_t, HarfBuzzBufferDeleter>;
using FontconfigConfigHandle = std::unique_ptr<FcConfig, FontconfigConfigDeleter>;
using FontconfigPatternHandle = std::unique_ptr<FcPattern, FontconfigPatternDeleter>;

// A fresh FreeType library, or null (with an error line) when FreeType cannot start.
FreeTypeLibraryHandle CreateFreeTypeLibrary();

}  // namespace engine
