#include "game/scenes/pretty_elements/ColorToHex.h"

#include <cmath>

namespace Vendra::UI::Scenes::PrettyElements {
namespace {

// Done in double: a float channel times 255 is exact there, so a true half is seen as one.
int ChannelByte(float channel) {
    const double clamped = channel > 0.0f ? (channel < 1.0f ? channel : 1.0f) : 0.0;
    const double scaled = clamped * 255.0;
    const double below = std::floor(scaled);
    const double fraction = scaled - below;
    int value = static_cast<int>(below);
    if (fraction > 0.5 || (fraction == 0.5 && value % 2 != 0)) {
        ++value;
    }
    return value;
}

}  // namespace

engine::Color ColorAsHexReads(engine::Color color) {
    const auto byte = [](float channel) { return static_cast<uint8_t>(ChannelByte(channel)); };
    return engine::Color::FromBytes(byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

std::string ColorToHex(engine::Color color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex = "#";
    for (float channel : {color.r, color.g, color.b, color.a}) {
        const int byte = ChannelByte(channel);
        hex += kDigits[byte / 16];
        hex += kDigits[byte % 16];
    }
    return hex;
}

}  // namespace Vendra::UI::Scenes::PrettyElements
