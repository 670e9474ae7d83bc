#pragma once
// AppShortcuts: the launcher's shortcuts into the game (the entries offered next to the game's
// icon), and the shortcut the game was started through.
//
// The game's shortcut manager publishes the whole list whenever progress or language changes; the
// list replaces the previous one. The app passes the type given with `--shortcut TYPE` to
// SetLaunchShortcut before the game starts; the game reads it with LaunchShortcut and forgets it
// with ClearLaunchShortcut once it has been acted on.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppShortcut {
    std::string type;  // the shortcut's identity, handed back through --shortcut
    std::string title;
    std::string subtitle;  // may be empty
    std::string iconName;  // an icon theme name; may be empty
    bool operator==(const AppShortcut&) const = default;
};

class AppShortcuts {
public:
    virtual ~AppShortcuts() = default;

    virtual void Publish(const std::vector<AppShortcut>& shortcuts) = 0;

    const std::optional<std::string>& LaunchShortcut() const { return m_launchShortcut; }
    void SetLaunchShortcut(std::string type) { m_launchShortcut = std::move(type); }
    void ClearLaunchShortcut() { m_launchShortcut.reset(); }

private:
    std::optional<std::string> m_launchShortcut;
};

}  // namespace engine
