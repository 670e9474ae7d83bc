#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::u32string Decode(std::string_view text) {
    std::u32string out;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t before = pos;
        out.push_back(Utf8::Next(text, pos));
        EXPECT_GT(pos, before);
        EXPECT_LE(pos, text.size());
    }
    return out;
}

TEST(Utf8Test, DecodesWellFormedText) {
    EXPECT_EQ(Decode("Zażółć gęślą jaźń"), U"Zażółć gęślą jaźń");
    EXPECT_EQ(Decode("¿Qué pasó, señor? ¡Sí!"), U"¿Qué pasó, señor? ¡Sí!");
    EXPECT_EQ(Decode("\xF0\x9F\x98\x80"), U"\U0001F600");
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
    const char32_t R = Utf8::kReplacement;
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"\xC5", {R}},                // truncated at the end
        {"a\xC5z", {U'a', R, U'z'}},  // missing continuation
        {"\x80\xBF", {R, R}},         // stray continuations
        {"\xC0\xAF", {R}},            // overlong slash
        {"\xE0\x80\xAF", {R}},        // overlong three-byte form
        {"\xED\xA0\x80", {R}},        // a surrogate
        {"\xF4\x90\x80\x80", {R}},    // beyond U+10FFFF
        {"\xFF\xFEok", {R, R, U'o', U'k'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.bytes), c.expected);
    }
}

TEST(Utf8Test, EncodingRoundTrips) {
    const std::u32string text = U"aż€\U0001F600";
    std::string encoded;
    for (char32_t c : text) {
        Utf8::Append(encoded, c);
    }
    EXPECT_EQ(Decode(encoded), text);
    std::string bad;
    Utf8::Append(bad, 0xD800);
    EXPECT_EQ(Decode(bad), std::u32string(1, Utf8::kReplacement));
}

}  // namespace
}  // namespace engine
