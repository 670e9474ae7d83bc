#include "engine/content/ContentError.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr size_t kLongestQuotedValue = 40;

}  // namespace

bool ContentError::Set(std::string path, std::string message) {
    if (!m_hasError) {
        m_hasError = true;
        m_path = std::move(path);
        m_message = std::move(message);
    }
    return false;
}

std::string ContentError::Text() const {
    std::string line = m_file + ": ";
    if (!m_path.empty()) {
        line += m_path + ": ";
    }
    return line + m_message;
}

void ContentError::Log() const {
    if (m_hasError) {
        engine::Log::Error(Line());
    }
}

std::string ContentError::PointerStep(std::string_view key) {
    std::string step;
    step.reserve(key.size());
    for (const char c : key) {
        if (c == '~') {
            step += "~0";
        } else if (c == '/') {
            step += "~1";
        } else {
            step += c;
        }
    }
    return step;
}

std::string ContentError::Describe(const ContentJson& value) {
    switch (value.type()) {
        case ContentJson::value_t::object:
            return "an object";
        case ContentJson::value_t::array:
            return "a list";
        case ContentJson::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            if (text.size() <= kLongestQuotedValue) {
                return ContentJson(text).dump(-1, ' ', false, ContentJson::error_handler_t::replace);
            }
            // Cut before a character, not inside one: dump() refuses a broken UTF-8 sequence
            // (and would throw out of the error report).
            size_t cut = kLongestQuotedValue;
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
                --cut;
            }
            return ContentJson(text.substr(0, cut))
                       .dump(-1, ' ', false, ContentJson::error_handler_t::replace) +
                   "...";
        }
        default:
            return value.dump(-1, ' ', false, ContentJson::error_handler_t::replace);
    }
}

}  // namespace engine
