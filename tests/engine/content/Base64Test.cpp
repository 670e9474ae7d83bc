#include "engine/content/Base64.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Base64Test, TheStandardVectorsEncodeAndDecode) {
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        const std::string text(plain);
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        EXPECT_EQ(Base64::Encode(bytes), encoded);
        EXPECT_EQ(Base64::Decode(encoded), bytes);
    }
    const std::vector<uint8_t> all = [] {
        std::vector<uint8_t> b;
        for (int i = 0; i < 256; ++i)
            b.push_back(static_cast<uint8_t>(i));
        return b;
    }();
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
    EXPECT_EQ(Base64::Decode("Zm9v\nYmFy\r\n"), Base64::Decode("Zm9vYmFy"));  // wrapped lines
}

TEST(Base64Test, MalformedTextIsRejected) {
    for (const char* text :
         {"Zm9", "Zm9vY", "Z===", "Zg==Zg==", "Zm=v", "Zm9v!", "Zg=", "Zm9v=", "Z"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Base64::Decode(text).has_value());
    }
}

}  // namespace
}  // namespace engine
