#include "engine/platform/DesktopAppShortcuts.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

constexpr std::string_view kMainGroup = "[Desktop Entry]";
constexpr std::string_view kActionGroupPrefix = "[Desktop Action ";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is not one
// (a stray continuation byte, a cut-off sequence, an overlong form or a surrogate).
size_t Utf8SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    if (length == 0 || length > text.size()) {
        return 0;
    }
    if (length == 1) {
        return 1;
    }
    uint32_t code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3F);
    }
    constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < kSmallest[length] || code > 0x10FFFF || surrogate ? 0 : length;
}

// A desktop entry value: valid UTF-8, no raw line break or control character (a title with a
// newline must not start a new key), backslashes escaped, a leading space kept.
std::string EscapeValue(std::string_view raw) {
    std::string out;
    for (size_t i = 0; i < raw.size();) {
        const size_t length = Utf8SequenceLength(raw.substr(i));
        if (length == 0) {
            out += kReplacementCharacter;
            ++i;
            continue;
        }
        if (length > 1) {
            out += raw.substr(i, length);
            i += length;
            continue;
        }
        const char c = raw[i];
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case ' ':
                out += i == 0 ? "\\s" : " ";
                break;
            default:
                if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
                    out += c;
                }
        }
        ++i;
    }
    return out;
}

// One argument of an Exec line, before EscapeValue: '%' doubled (it starts field codes), and the
// argument quoted when it holds a character the launcher would otherwise read as syntax.
std::string QuoteExecArgument(std::string_view argument) {
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    constexpr std::string_view kEscapedInQuotes = "\"`$\\";
    std::string text;
    for (char c : argument) {
        text += c;
        if (c == '%') {
            text += '%';
        }
    }
    if (!text.empty() && text.find_first_of(kReserved) == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        if (kEscapedInQuotes.find(c) != std::string_view::npos) {
            quoted += '\\';
        }
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string_view KeyOf(std::string_view line) {
    if (Trim(line).starts_with('#')) {
        return {};
    }
    const size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view{} : Trim(line.substr(0, equals));
}

std::string_view ValueOf(std::string_view line) {
    const size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view{} : Trim(line.substr(equals + 1));
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The end of `lines[0, end)` without the blank lines that close it.
size_t WithoutTrailingBlankLines(const std::vector<std::string>& lines, size_t end) {
    while (end > 0 && Trim(lines[end - 1]).empty()) {
        --end;
    }
    return end;
}

// A desktop entry with the game's actions taken out: the lines that stay, the line index where the
// Actions= key goes back (where it stood, else at the end of the main group), and the main group's
// Exec value, which the actions reuse.
struct EntryWithoutActions {
    std::vector<std::string> lines;
    size_t actionsAt = 0;
    std::string exec;
};

std::optional<EntryWithoutActions> WithoutActions(const std::string& entry) {
    EntryWithoutActions result;
    std::optional<size_t> actionsLine;
    std::optional<size_t> mainGroupEnd;
    bool inMainGroup = false;
    bool inActionGroup = false;
    for (const std::string& line : SplitLines(entry)) {
        const std::string_view trimmed = Trim(line);
        if (trimmed.starts_with('[')) {
            if (inMainGroup) {
                mainGroupEnd = result.lines.size();
            }
            inMainGroup = trimmed == kMainGroup;
            inActionGroup = trimmed.starts_with(kActionGroupPrefix);
        }
        if (inActionGroup) {
            continue;
        }
        const std::string_view key = inMainGroup ? KeyOf(line) : std::string_view{};
        if (key == "Actions") {
            actionsLine = actionsLine.value_or(result.lines.size());
            continue;
        }
        if (key == "Exec" && result.exec.empty()) {
            result.exec = ValueOf(line);
        }
        result.lines.push_back(line);
    }
    if (inMainGroup) {
        mainGroupEnd = result.lines.size();
    }
    if (!mainGroupEnd) {
        return std::nullopt;
    }
    result.actionsAt =
        actionsLine ? *actionsLine : WithoutTrailingBlankLines(result.lines, *mainGroupEnd);
    return result;
}

std::string ShortcutsJson(const std::vector<AppShortcut>& shortcuts) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AppShortcut& shortcut : shortcuts) {
        list.push_back({{"type", shortcut.type},
                        {"title", shortcut.title},
                        {"subtitle", shortcut.subtitle},
                        {"icon", shortcut.iconName}});
    }
    return list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace

DesktopAppShortcuts::DesktopAppShortcuts(Options options) : m_options(std::move(options)) {
    if (!HasUsableApplicationId()) {
        Log::Error("[Shortcuts] the application id \"" + EscapeValue(m_options.applicationId) +
                   "\" cannot name a desktop entry; shortcuts reach shortcuts.json only");
    }
}

bool DesktopAppShortcuts::HasUsableApplicationId() const {
    const std::string& id = m_options.applicationId;
    return !id.empty() && id.front() != '.' && id.find('/') == std::string::npos &&
           id.find('\0') == std::string::npos;
}

std::string DesktopAppShortcuts::DesktopEntryPath() const {
    return Files::JoinPath(m_options.applicationsFolder, m_options.applicationId + ".desktop");
}

std::string DesktopAppShortcuts::ShortcutsFilePath() const {
    return Files::JoinPath(m_options.dataFolder, "shortcuts.json");
}

std::string DesktopAppShortcuts::DefaultApplicationsFolder() {
    // The data folder is <data home>/kinquest; the launcher's entries live beside it.
    const std::filesystem::path dataHome =
        std::filesystem::path(Files::DefaultDataFolder()).parent_path();
    return (dataHome / "applications").string();
}

void DesktopAppShortcuts::Publish(const std::vector<AppShortcut>& shortcuts) {
    m_published = shortcuts;
    if (Files::EnsureFolder(m_options.dataFolder)) {
        // As with the desktop entry below, an unchanged list is not written again: the durable
        // write waits for the disk, and every start-up publishes the same list as the last run.
        const std::string json = ShortcutsJson(shortcuts);
        if (Files::ReadText(ShortcutsFilePath()) != json) {
            Files::WriteTextAtomic(ShortcutsFilePath(), json);
        }
    }
    const std::string path = DesktopEntryPath();
    if (!HasUsableApplicationId() || !Files::Exists(path)) {
        return;
    }
    const std::optional<std::string> entry = Files::ReadText(path);
    if (!entry) {
        Log::Warning("[Shortcuts] cannot read " + path + "; its actions are left as they were");
        return;
    }
    const std::optional<std::string> updated = WithActions(*entry, shortcuts);
    if (!updated) {
        Log::Warning("[Shortcuts] " + path + " has no " + std::string(kMainGroup) +
                     " group; left as it is");
        return;
    }
    if (*updated != *entry) {
        Files::WriteTextAtomic(path, *updated);
    }
}

bool DesktopAppShortcuts::InstallDesktopEntry(const std::string& executablePath) {
    if (!HasUsableApplicationId()) {
        Log::Error("[Shortcuts] no desktop entry installed: the application id cannot name a file");
        return false;
    }
    if (!Files::EnsureFolder(m_options.applicationsFolder)) {
        return false;
    }
    std::string entry = std::string(kMainGroup) + "\n";
    entry += "Type=Application\n";
    entry += "Version=1.4\n";
    entry += "Name=Kin Quest\n";
    entry += "Exec=" + EscapeValue(QuoteExecArgument(executablePath)) + "\n";
    // Once the game is uninstalled the launcher hides this entry instead of offering a start that
    // cannot work; the package's removal never touches the player's home.
    entry += "TryExec=" + EscapeValue(executablePath) + "\n";
    entry += "Icon=" + EscapeValue(m_options.applicationId) + "\n";
    entry += "Categories=Game;\n";
    entry += "Terminal=false\n";
    return Files::WriteTextAtomic(DesktopEntryPath(), *WithActions(entry, m_published));
}

std::vector<std::string> DesktopAppShortcuts::ActionIds(const std::vector<AppShortcut>& shortcuts) {
    std::vector<std::string> ids;
    for (const AppShortcut& shortcut : shortcuts) {
        std::string id;
        for (char c : shortcut.type) {
            const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                 (c >= '0' && c <= '9') || c == '-';
            id += allowed ? c : '-';
        }
        if (id.empty()) {
            id = "shortcut";
        }
        std::string unique = id;
        for (int suffix = 2; std::find(ids.begin(), ids.end(), unique) != ids.end(); ++suffix) {
            unique = id + "-" + std::to_string(suffix);
        }
        ids.push_back(unique);
    }
    return ids;
}

std::optional<std::string> DesktopAppShortcuts::WithActions(
    const std::string& entry, const std::vector<AppShortcut>& shortcuts) {
    std::optional<EntryWithoutActions> stripped = WithoutActions(entry);
    if (!stripped) {
        return std::nullopt;
    }
    std::vector<std::string>& lines = stripped->lines;
    const std::vector<std::string> ids = ActionIds(shortcuts);
    if (!shortcuts.empty()) {
        std::string actions = "Actions=";
        for (const std::string& id : ids) {
            actions += id + ";";
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(stripped->actionsAt), actions);
    }
    lines.resize(WithoutTrailingBlankLines(lines, lines.size()));

    const std::string exec = stripped->exec.empty() ? "kinquest" : stripped->exec;
    for (size_t i = 0; i < shortcuts.size(); ++i) {
        const AppShortcut& shortcut = shortcuts[i];
        lines.push_back("");
        lines.push_back(std::string(kActionGroupPrefix) + ids[i] + "]");
        lines.push_back("Name=" + EscapeValue(shortcut.title.empty() ? ids[i] : shortcut.title));
        lines.push_back("Exec=" + exec + " --shortcut " +
                        EscapeValue(QuoteExecArgument(shortcut.type)));
        if (!shortcut.iconName.empty()) {
            lines.push_back("Icon=" + EscapeValue(shortcut.iconName));
        }
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace engine
