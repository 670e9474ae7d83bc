#pragma once
// FakeAppShortcuts: the launcher shortcuts of the menu tests; records every published list.
#include <vector>

#include "engine/platform/AppShortcuts.h"

namespace Vendra::testing {

class FakeAppShortcuts : public engine::AppShortcuts {
public:
    void Publish(const std::vector<engine::AppShortcut>& shortcuts) override {
        m_published.push_back(shortcuts);
    }
    const std::vector<std::vector<engine::AppShortcut>>& Published() const { return m_published; }
    const std::vector<engine::AppShortcut>& Last() const { return m_published.back(); }

private:
    std::vector<std::vector<engine::AppShortcut>> m_published;
};

}  // namespace Vendra::testing
