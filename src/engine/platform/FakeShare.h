#pragma once
// FakeShare: the Share of tests and scripted scenarios; records every share in order.
#include <string>
#include <vector>

#include "engine/platform/Share.h"

namespace engine {

class FakeShare : public Share {
public:
    struct Shared {
        std::string text;
        std::string imagePath;
        bool operator==(const Shared&) const = default;
    };

    void ShareImage(const std::string& text, const std::string& imagePath) override;
    const std::vector<Shared>& Shares() const { return m_shares; }

private:
    std::vector<Shared> m_shares;
};

}  // namespace engine
