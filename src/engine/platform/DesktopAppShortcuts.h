#pragma once
// DesktopAppShortcuts: the desktop's launcher shortcuts. Created once by the app with the data
// folder, the folder of the user's desktop entries and the application id; main thread only.
//
// Publish writes the list to <data>/shortcuts.json and, when the game's desktop entry
// <applications>/<applicationId>.desktop exists, gives that entry one desktop action per shortcut
// (shown by the launcher's menu on the game's icon):
//
//   Actions=<id>;<id>;
//   [Desktop Action <id>]
//   Name=<title>
//   Exec=<the entry's own Exec> --shortcut <type>
//   Icon=<icon name>            (when there is one)
//
// The rest of the entry stays as it was; actions from an earlier Publish are replaced. Every value
// is escaped as desktop entries require, so no title or type can add a key or a group. Both files
// are replaced atomically. InstallDesktopEntry creates the entry itself (the app does when asked to
// install, or when the entry is missing) with the actions of the last Publish.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AppShortcuts.h"

namespace engine {

class DesktopAppShortcuts : public AppShortcuts {
public:
    struct Options {
        std::string dataFolder;
        std::string applicationsFolder;  // DefaultApplicationsFolder() outside tests
        std::string applicationId;       // the entry's file name without ".desktop"
    };

    explicit DesktopAppShortcuts(Options options);

    void Publish(const std::vector<AppShortcut>& shortcuts) override;

    // Writes a fresh entry (Type=Application, Name=Kin Quest, Exec and TryExec=<executablePath>,
    // Icon, Categories=Game;, Terminal=false) and the actions of the last Publish. False after an error
    // line when the id cannot name a file or the entry cannot be written.
    bool InstallDesktopEntry(const std::string& executablePath);

    std::string DesktopEntryPath() const;
    std::string ShortcutsFilePath() const;

    // $XDG_DATA_HOME/applications, or ~/.local/share/applications: where the launcher looks.
    static std::string DefaultApplicationsFolder();

    // The desktop action names for a list of shortcuts: the type with every character other than
    // A-Z, a-z, 0-9 and '-' turned into '-', made unique by a "-2", "-3" ... suffix.
    static std::vector<std::string> ActionIds(const std::vector<AppShortcut>& shortcuts);

    // The entry's text with its Actions= line and action groups replaced by those of `shortcuts`
    // (no Actions= line for an empty list); nullopt when the text has no [Desktop Entry] group.
    static std::optional<std::string> WithActions(const std::string& entry,
                                                  const std::vector<AppShortcut>& shortcuts);

private:
    bool HasUsableApplicationId() const;

    Options m_options;
    std::vector<AppShortcut> m_published;
};

}  // namespace engine
