#pragma once
// Share: hands a saved picture and a line of text to whatever the system offers for sharing. The
// screenshot maker calls it after the picture is on disk; no result comes back.
#include <string>

namespace engine {

class Share {
public:
    virtual ~Share() = default;
    virtual void ShareImage(const std::string& text, const std::string& imagePath) = 0;
};

}  // namespace engine
