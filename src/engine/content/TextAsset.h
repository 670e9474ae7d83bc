#pragma once
// TextAsset: a file's bytes as they are (a text file, a data file, a file of a type no loader is
// registered for). Any file may be loaded as a TextAsset: AssetDatabase::Load<TextAsset> and a
// Ref<TextAsset> field read the file itself, whatever loader its extension has.
#include <string>
#include <string_view>

#include "engine/content/Asset.h"

namespace engine {

class TextAsset : public Asset {
public:
    TextAsset(std::string path, std::string text)
        : Asset(std::move(path)), m_text(std::move(text)) {}

    // The file's bytes; text files are UTF-8.
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

}  // namespace engine
