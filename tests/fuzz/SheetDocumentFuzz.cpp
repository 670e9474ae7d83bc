// Any bytes as a translation document and as one cell: the parse never crashes, every entry of the
// table has one text per language, and unescaping never grows a cell, never touches one without a
// backslash, and turns valid UTF-8 into valid UTF-8 (texts end up in JSON lines, whose writer
// refuses anything else). The first byte picks the number of language columns (1 to 25), as content
// may set.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/plugins/sheet_downloader/Downloader.h"
#include "game/plugins/sheet_downloader/Unescape.h"

namespace {

using Vendra::Plugins::SheetDownloader::Downloader;

Downloader& TheDownloader() {
    static engine::World* world = [] {
        engine::Log::SetStderrEnabled(false);  // the bad-row lines would drown the fuzzer's output
        return new engine::World();
    }();
    static Downloader& downloader =
        world->AddRoot(std::make_unique<engine::Node>("Game")).AddComponent<Downloader>();
    return downloader;
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, at most
// U+10FFFF.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        size_t length = byte < 0x80           ? 1
                        : (byte >> 5) == 0x6  ? 2
                        : (byte >> 4) == 0xE  ? 3
                        : (byte >> 3) == 0x1E ? 4
                                              : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        uint32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    Downloader& downloader = TheDownloader();
    const int languages = 1 + data[0] % 25;
    downloader.SetSupportedLanguages(languages);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::string parseError;
    const Downloader::Table table = downloader.DeserializeData(std::string(text), &parseError);
    if (!parseError.empty() && !table.empty()) {
        __builtin_trap();  // a document that did not parse gave a table anyway
    }
    for (const auto& [key, texts] : table) {
        if (key.empty() || texts.size() != static_cast<size_t>(languages)) {
            __builtin_trap();
        }
    }

    const std::string cell = Vendra::Plugins::SheetDownloader::Unescape(text);
    if (cell.size() > text.size()) {
        __builtin_trap();
    }
    if (text.find('\\') == std::string_view::npos && cell != text) {
        __builtin_trap();
    }
    if (IsUtf8(text) && !IsUtf8(cell)) {
        __builtin_trap();
    }
    return 0;
}
