// The table parse: every row rule with the lines it logs, and every escape a cell may hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SheetDocuments.h"
#include "engine/core/Log.h"
#include "game/plugins/sheet_downloader/Downloader.h"
#include "game/plugins/sheet_downloader/Unescape.h"

namespace Vendra::Plugins::SheetDownloader {
namespace {

using testing::SheetDocument;
using Table = Downloader::Table;

std::vector<std::string> ErrorLines(engine::ScopedLogCapture& capture) {
    std::vector<std::string> lines;
    for (const auto& entry : capture.Sink().Entries()) {
        if (entry.level == engine::LogLevel::Error) {
            lines.push_back(entry.line);
        }
    }
    return lines;
}

struct ParseCase {
    const char* name;
    int languages;
    std::string json;
    Table expected;
    std::vector<std::string> errors;
    bool parseError = false;
};

TEST(DeserializeDataTest, RowRules) {
    const ParseCase cases[] = {
        {"a full row", 3, SheetDocument(R"([["k","e","p","s"]])"), {{"k", {"e", "p", "s"}}}, {}},
        {"a row of exactly m cells takes its key as the last text", 3,
         SheetDocument(R"([["k","e","p"]])"), {{"k", {"e", "p", "k"}}}, {}},
        {"the same with two languages", 2, SheetDocument(R"([["k","e"]])"), {{"k", {"e", "k"}}}, {}},
        {"a short row is logged by its key and skipped", 3,
         SheetDocument(R"([["k","e"],["ok","e","p","s"]])"), {{"ok", {"e", "p", "s"}}},
         {"[Multilang] There is a missing translation in a row - k"}},
        {"five languages need five cells", 5, SheetDocument(R"([["k","1","2","3"]])"), {},
         {"[Multilang] There is a missing translation in a row - k"}},
        {"the missing-translation line quotes the raw key", 3, SheetDocument(R"([["a\\nb","e"]])"),
         {}, {"[Multilang] There is a missing translation in a row - a\\nb"}},
        {"an empty text among the first m cells skips silently", 3,
         SheetDocument(R"([["k","","p","s"]])"), {}, {}},
        {"an empty key skips silently", 3, SheetDocument(R"([["","e","p","s"]])"), {}, {}},
        {"an empty last text is kept", 3, SheetDocument(R"([["k","e","p",""]])"),
         {{"k", {"e", "p", ""}}}, {}},
        {"an empty row is logged by its number, counted from 1", 3,
         SheetDocument(R"([["a","1","2","3"],[],["b","1","2","3"],[],[],[],[]])"),
         {{"a", {"1", "2", "3"}}, {"b", {"1", "2", "3"}}},
         {"[Multilang] There is no key in a row - 2", "[Multilang] There is no key in a row - 4",
          "[Multilang] There is no key in a row - 5", "[Multilang] There is no key in a row - 6",
          "[Multilang] There is no key in a row - 7"}},
        {"cells after the last language are ignored", 3, SheetDocument(R"([["k","e","p","s","x"]])"),
         {{"k", {"e", "p", "s"}}}, {}},
        {"the first row of a key wins", 3,
         SheetDocument(R"([["k","e1","p1","s1"],["k","e2","p2","s2"],["k","e3","p3","s3"]])"),
         {{"k", {"e1", "p1", "s1"}}},
         {"[Translations] Dictionary has already contains key - k",
          "[Translations] Dictionary has already contains key - k"}},
        {"keys are compared after unescaping", 3,
         SheetDocument(R"([["a\\x41","1","2","3"],["aA","4","5","6"]])"), {{"aA", {"1", "2", "3"}}},
         {"[Translations] Dictionary has already contains key - aA"}},
        {"keys are case-sensitive", 3, SheetDocument(R"([["k","1","2","3"],["K","4","5","6"]])"),
         {{"k", {"1", "2", "3"}}, {"K", {"4", "5", "6"}}}, {}},
        {"a heading row is an ordinary entry", 3,
         SheetDocument(R"([["Key","English","Polish","Spanish"]])"),
         {{"Key", {"English", "Polish", "Spanish"}}}, {}},
        {"key and texts are unescaped", 3, SheetDocument(R"([["a\\tb","x\\ny","\\u0141","\\\\"]])"),
         {{"a\tb", {"x\ny", "\xC5\x81", "\\"}}}, {}},
        {"numbers and booleans read as their text, null as empty", 3,
         SheetDocument(R"([["n",1,2.5,true],["z","1",null,"3"]])"), {{"n", {"1", "2.5", "true"}}},
         {}},
        {"a row that is not an array has no key", 3, SheetDocument(R"(["k",["ok","1","2","3"]])"),
         {{"ok", {"1", "2", "3"}}}, {"[Multilang] There is no key in a row - 1"}},
        {"other members are ignored", 3,
         R"({"values":[["k","e","p","s"]],"extra":{"values":[]},"range":5})",
         {{"k", {"e", "p", "s"}}}, {}},
        {"no values member", 3, R"({"range":"Translations!A1:D1000","majorDimension":"ROWS"})", {},
         {}},
        {"values that are not an array", 3, R"({"values":"k,e,p,s"})", {}, {}},
        {"a document that is not an object", 3, R"([["k","e","p","s"]])", {}, {}},
        {"empty text", 3, "", {}, {}},
        {"not JSON", 3, R"({"values":[["k","e")", {}, {}, true},
        {"not JSON at all", 3, "<html>Service unavailable</html>", {}, {}, true},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ScopedLogCapture capture;
        Downloader downloader;
        downloader.SetSupportedLanguages(c.languages);
        std::string parseError;
        EXPECT_EQ(downloader.DeserializeData(c.json, &parseError), c.expected);
        EXPECT_EQ(ErrorLines(capture), c.errors);
        EXPECT_EQ(!parseError.empty(), c.parseError) << parseError;
        if (c.parseError) {
            EXPECT_TRUE(parseError.starts_with("JSON parse error at byte ")) << parseError;
        }
    }
}

// A number beyond a double is refused by the JSON reader with another kind of error than a syntax
// error; it must end the parse the same way (an empty table and a reason), not the game.
TEST(DeserializeDataTest, ANumberBeyondADoubleIsAParseErrorLikeAnyOther) {
    for (const char* json : {R"({"values":[["k","e","p","s"]],"n":1e999})",
                             R"({"values":[["k",-1e400,"p","s"]]})"}) {
        SCOPED_TRACE(json);
        engine::ScopedLogCapture capture;
        Downloader downloader;
        std::string parseError;
        EXPECT_EQ(downloader.DeserializeData(json, &parseError), Table{});
        EXPECT_TRUE(parseError.starts_with("JSON parse error")) << parseError;
        EXPECT_NE(parseError.find("number overflow"), std::string::npos) << parseError;
    }
}

struct EscapeCase {
    std::string cell;
    std::string expected;
};

TEST(DeserializeDataTest, EscapesOfACell) {
    using namespace std::string_literals;
    const EscapeCase cases[] = {
        // plain text
        {"", ""},
        {"Hello, world", "Hello, world"},
        {"Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"},
        {"Line one\\nLine two", "Line one\nLine two"},
        // single letters
        {"\\n", "\n"},
        {"\\r", "\r"},
        {"\\t", "\t"},
        {"\\f", "\f"},
        {"\\v", "\v"},
        {"\\a", "\a"},
        {"\\b", "\b"},
        {"\\e", "\x1B"},
        // octal: one to three digits, modulo 256
        {"\\0", "\0"s},
        {"\\7", "\a"},
        {"\\101", "A"},
        {"\\1012", "A2"},
        {"\\18", "\x01"
                 "8"},
        {"\\477", "?"},
        {"\\777", "\xC3\xBF"},
        // hex: exactly two digits
        {"\\x41", "A"},
        {"\\x414", "A4"},
        {"\\x7e", "~"},
        {"\\xE9", "\xC3\xA9"},
        // unicode: exactly four digits
        {"\\u0041", "A"},
        {"\\u00f3", "\xC3\xB3"},
        {"\\u20AC", "\xE2\x82\xAC"},
        {"\\u00411", "A1"},
        {"\\uD83D\\uDE00", "\xF0\x9F\x98\x80"},
        {"\\uD83D", "\xEF\xBF\xBD"},
        // control characters
        {"\\cA", "\x01"},
        {"\\ca", "\x01"},
        {"\\cZ", "\x1A"},
        {"\\cz", "\x1A"},
        {"\\c@", "\0"s},
        {"\\c[", "\x1B"},
        {"\\c\\", "\x1C"},
        {"\\c]", "\x1D"},
        {"\\c^", "\x1E"},
        {"\\c_", "\x1F"},
        // any character that is not a letter, digit or underscore stands for itself
        {"\\\\", "\\"},
        {"\\\"", "\""},
        {"\\.", "."},
        {"\\ ", " "},
        {"\\{0\\}", "{0}"},
        {"a\\\\nb", "a\\nb"},
        // outside the table: kept as written, backslash included
        {"\\q", "\\q"},
        {"\\Q", "\\Q"},
        {"\\8", "\\8"},
        {"\\_", "\\_"},
        {"\\x4", "\\x4"},
        {"\\x4G", "\\x4G"},
        {"\\u004", "\\u004"},
        {"\\u12G4", "\\u12G4"},
        {"\\c1", "\\c1"},
        {"\\c", "\\c"},
        {"\\c{", "\\c{"},
        {"ends with \\", "ends with \\"},
        {"\\\xC3\xA9", "\\\xC3\xA9"},
        {"\\q\\n", "\\q\n"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE("cell: " + c.cell);
        EXPECT_EQ(Unescape(c.cell), c.expected);
    }
}

}  // namespace
}  // namespace Vendra::Plugins::SheetDownloader
