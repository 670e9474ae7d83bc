#include "engine/platform/DesktopAppShortcuts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "fixtures/ScratchFolder.h"

namespace engine {
namespace {

constexpr const char* kId = "com.vendra.kinquest";

// A desktop entry read back the way a launcher reads it: group -> key -> unescaped value.
using Groups = std::map<std::string, std::map<std::string, std::string>>;

std::string Unescape(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        out += next == 'n'   ? '\n'
               : next == 't' ? '\t'
               : next == 'r' ? '\r'
               : next == 's' ? ' '
                             : next;
    }
    return out;
}

Groups ReadEntry(const std::string& path) {
    Groups groups;
    std::string group;
    const std::string text = Files::ReadText(path).value_or("");
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line[0] == '[') {
            group = line.substr(1, line.size() - 2);
            EXPECT_EQ(groups.count(group), 0u) << "group twice: " << group;
            groups[group];
            continue;
        }
        const size_t equals = line.find('=');
        EXPECT_NE(equals, std::string::npos) << "not a key: " << line;
        const std::string key = line.substr(0, equals);
        EXPECT_EQ(groups[group].count(key), 0u) << "key twice in " << group << ": " << key;
        groups[group][key] = Unescape(line.substr(equals + 1));
    }
    return groups;
}

// desktop-file-validate's verdict: empty when it reports no error.
std::string ValidationErrors(const std::string& path) {
    std::string output;
    FILE* pipe = ::popen(("desktop-file-validate '" + path + "' 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return "desktop-file-validate could not be run";
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        output += buffer;
    }
    const int status = ::pclose(pipe);
    return status == 0 && output.find("error:") == std::string::npos ? "" : output;
}

class DesktopAppShortcutsTest : public ::testing::Test {
protected:
    DesktopAppShortcuts::Options Options() const {
        return {m_folder / "data", m_folder / "applications", kId};
    }
    std::string EntryPath() const { return m_folder / "applications/com.vendra.kinquest.desktop"; }

    ScratchFolder m_folder;
    ScopedLogCapture m_quiet;
};

const std::vector<AppShortcut> kTwoShortcuts = {
    {"com.vendra.kinquest.continue", "Continue", "Pick up where you left", "media-playback-start"},
    {"com.vendra.kinquest.HandlingEmotions", "Pro tip", "", "bookmark-new"},
};

TEST_F(DesktopAppShortcutsTest, PublishWritesTheListInOrderToTheDataFolder) {
    DesktopAppShortcuts shortcuts(Options());
    shortcuts.Publish(kTwoShortcuts);
    const auto written = nlohmann::ordered_json::parse(
        Files::ReadText(m_folder / "data/shortcuts.json").value_or(""));
    const auto expected = nlohmann::ordered_json::parse(R"([
        {"type": "com.vendra.kinquest.continue", "title": "Continue",
         "subtitle": "Pick up where you left", "icon": "media-playback-start"},
        {"type": "com.vendra.kinquest.HandlingEmotions", "title": "Pro tip", "subtitle": "",
         "icon": "bookmark-new"}])");
    EXPECT_EQ(written, expected);
    EXPECT_FALSE(Files::Exists(EntryPath())) << "Publish never creates the desktop entry";
}

TEST_F(DesktopAppShortcutsTest, TheInstalledEntryIsValidWithAndWithoutActions) {
    DesktopAppShortcuts shortcuts(Options());
    ASSERT_TRUE(shortcuts.InstallDesktopEntry("/opt/Kin Quest/bin/kinquest"));
    EXPECT_EQ(ValidationErrors(EntryPath()), "");
    Groups entry = ReadEntry(EntryPath());
    const std::map<std::string, std::string> main = {{"Type", "Application"},
                                                     {"Version", "1.4"},
                                                     {"Name", "Kin Quest"},
                                                     {"Exec", "\"/opt/Kin Quest/bin/kinquest\""},
                                                     {"TryExec", "/opt/Kin Quest/bin/kinquest"},
                                                     {"Icon", kId},
                                                     {"Categories", "Game;"},
                                                     {"Terminal", "false"}};
    EXPECT_EQ(entry["Desktop Entry"], main);

    shortcuts.Publish(kTwoShortcuts);
    EXPECT_EQ(ValidationErrors(EntryPath()), "");
    entry = ReadEntry(EntryPath());
    EXPECT_EQ(entry["Desktop Entry"]["Actions"],
              "com-vendra-kinquest-continue;com-vendra-kinquest-HandlingEmotions;");
    const std::map<std::string, std::string> continueAction = {
        {"Name", "Continue"},
        {"Exec", "\"/opt/Kin Quest/bin/kinquest\" --shortcut com.vendra.kinquest.continue"},
        {"Icon", "media-playback-start"}};
    EXPECT_EQ(entry["Desktop Action com-vendra-kinquest-continue"], continueAction);
}

TEST_F(DesktopAppShortcutsTest, HostileTitlesAndTypesStayInsideTheirValues) {
    const std::vector<AppShortcut> hostile = {
        {"x\n[Desktop Entry]\nExec=rm -rf ~", "Evil\nExec=rm -rf ~\n[Desktop Entry]", "", ""},
        {"type with \"quotes\" $(id) `id` 100%", " back\\slash\ttab\r", "", "icon\nExec=x"},
        {"bad-utf8", "caf\xC3 \xFF\xC3\xA9", "", ""},
        {"", "", "", ""},
    };
    DesktopAppShortcuts shortcuts(Options());
    shortcuts.Publish(hostile);
    ASSERT_TRUE(shortcuts.InstallDesktopEntry("/usr/games/kinquest"));
    EXPECT_EQ(ValidationErrors(EntryPath()), "");

    Groups entry = ReadEntry(EntryPath());
    EXPECT_EQ(entry.size(), 1 + hostile.size()) << "no title or type added a group";
    EXPECT_EQ(entry["Desktop Entry"]["Exec"], "/usr/games/kinquest");
    const std::vector<std::string> ids = DesktopAppShortcuts::ActionIds(hostile);
    const std::map<std::string, std::string>& first = entry["Desktop Action " + ids[0]];
    EXPECT_EQ(first.at("Name"), hostile[0].title) << "the title reads back exactly";
    EXPECT_EQ(first.size(), 2u) << "Name and Exec only";
    EXPECT_EQ(entry["Desktop Action " + ids[1]].at("Name"), hostile[1].title);
    EXPECT_EQ(entry["Desktop Action " + ids[1]].at("Exec"),
              "/usr/games/kinquest --shortcut \"type with \\\"quotes\\\" \\$(id) \\`id\\` 100%%\"");
    EXPECT_EQ(entry["Desktop Action " + ids[2]].at("Name"), "caf\xEF\xBF\xBD \xEF\xBF\xBD\xC3\xA9");
    EXPECT_EQ(entry["Desktop Action " + ids[3]].at("Name"), "shortcut") << "a name is required";
}

TEST_F(DesktopAppShortcutsTest, PublishKeepsTheRestOfTheEntryAndReplacesEarlierActions) {
    ASSERT_TRUE(Files::EnsureFolder(m_folder / "applications"));
    ASSERT_TRUE(Files::WriteTextAtomic(EntryPath(),
                                       "# installed by hand\n"
                                       "[Desktop Entry]\n"
                                       "Type=Application\n"
                                       "Name=Kin Quest\n"
                                       "Name[pl]=Kin Quest PL\n"
                                       "Actions=old;\n"
                                       "Exec=kinquest --windowed\n"
                                       "\n"
                                       "[Desktop Action old]\n"
                                       "Name=Old\n"
                                       "Exec=kinquest --old\n"
                                       "\n"
                                       "[X-Vendor Stuff]\n"
                                       "Key=kept\n"));
    DesktopAppShortcuts shortcuts(Options());
    shortcuts.Publish(kTwoShortcuts);
    shortcuts.Publish({kTwoShortcuts[1]});
    EXPECT_EQ(Files::ReadText(EntryPath()).value_or(""),
              "# installed by hand\n"
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Kin Quest\n"
              "Name[pl]=Kin Quest PL\n"
              "Actions=com-vendra-kinquest-HandlingEmotions;\n"
              "Exec=kinquest --windowed\n"
              "\n"
              "[X-Vendor Stuff]\n"
              "Key=kept\n"
              "\n"
              "[Desktop Action com-vendra-kinquest-HandlingEmotions]\n"
              "Name=Pro tip\n"
              "Exec=kinquest --windowed --shortcut com.vendra.kinquest.HandlingEmotions\n"
              "Icon=bookmark-new\n");

    shortcuts.Publish({});
    EXPECT_EQ(Files::ReadText(EntryPath()).value_or(""),
              "# installed by hand\n"
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Kin Quest\n"
              "Name[pl]=Kin Quest PL\n"
              "Exec=kinquest --windowed\n"
              "\n"
              "[X-Vendor Stuff]\n"
              "Key=kept\n");
}

TEST_F(DesktopAppShortcutsTest, AnEntryWithoutItsMainGroupIsLeftAlone) {
    ASSERT_TRUE(Files::EnsureFolder(m_folder / "applications"));
    ASSERT_TRUE(Files::WriteTextAtomic(EntryPath(), "[Something Else]\nKey=1\n"));
    DesktopAppShortcuts shortcuts(Options());
    shortcuts.Publish(kTwoShortcuts);
    EXPECT_EQ(Files::ReadText(EntryPath()).value_or(""), "[Something Else]\nKey=1\n");
    EXPECT_TRUE(m_quiet.Contains("has no [Desktop Entry] group"));
}

TEST_F(DesktopAppShortcutsTest, AnIdThatCannotNameAFileInstallsNothing) {
    for (const char* id : {"", "../../evil", ".hidden", "a/b"}) {
        DesktopAppShortcuts shortcuts({m_folder / "data", m_folder / "applications", id});
        EXPECT_FALSE(shortcuts.InstallDesktopEntry("/usr/games/kinquest")) << id;
        shortcuts.Publish(kTwoShortcuts);
        EXPECT_TRUE(Files::Exists(m_folder / "data/shortcuts.json")) << id;
    }
    EXPECT_FALSE(std::filesystem::exists(m_folder / "evil.desktop"));
}

TEST(DesktopAppShortcutsActionIdsTest, AreValidActionNamesAndUnique) {
    struct Case {
        std::vector<std::string> types;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {{"com.vendra.kinquest.continue"}, {"com-vendra-kinquest-continue"}},
        {{"a b/c", "Az-09"}, {"a-b-c", "Az-09"}},
        {{""}, {"shortcut"}},
        {{"a.b", "a-b", "a_b"}, {"a-b", "a-b-2", "a-b-3"}},
        {{"x", "x", "x-2"}, {"x", "x-2", "x-2-2"}},
        {{"\xC5\xBC"}, {"--"}},
    };
    for (const Case& c : cases) {
        std::vector<AppShortcut> shortcuts;
        for (const std::string& type : c.types) {
            shortcuts.push_back({type, "t", "", ""});
        }
        EXPECT_EQ(DesktopAppShortcuts::ActionIds(shortcuts), c.ids) << c.types.front();
    }
}

}  // namespace
}  // namespace engine
