#pragma once
// FontAsset: a font file (.ttf, .otf) loaded from the assets folder or a bundle, as a text widget's
// font field refers to it. Texts without a font asset use the default system font (DefaultFonts).
#include <memory>

#include "engine/content/Asset.h"
#include "engine/render/Font.h"

namespace engine {

class FontAsset : public Asset {
public:
    FontAsset(std::string path, std::shared_ptr<Font> font)
        : Asset(std::move(path)), m_font(std::move(font)) {}

    const std::shared_ptr<Font>& GetFont() const { return m_font; }

private:
    std::shared_ptr<Font> m_font;
};

}  // namespace engine
