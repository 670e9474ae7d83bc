#include "engine/render/FontHandles.h"

#include "engine/core/Log.h"

namespace engine {

FreeTypeLibraryHandle CreateFreeTypeLibrary() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Log::Error("Fonts: FreeType could not be initialised; text will not be drawn");
        return nullptr;
    }
    return FreeTypeLibraryHandle(library, [](FT_Library lib) { FT_Done_FreeType(lib); });
}

}  // namespace engine
