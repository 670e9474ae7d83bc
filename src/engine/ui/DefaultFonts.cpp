#include "engine/ui/DefaultFonts.h"

namespace engine {

FontLibrary& DefaultFonts::Library() {
    static FontLibrary library;
    return library;
}

std::shared_ptr<Font> DefaultFonts::Get(bool bold) {
    static std::shared_ptr<Font> regular = Library().Default(false);
    static std::shared_ptr<Font> boldFont = Library().Default(true);
    return bold ? boldFont : regular;
}

}  // namespace engine
