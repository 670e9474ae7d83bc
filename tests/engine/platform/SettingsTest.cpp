#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "FakeEnvironment.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "fixtures/ScratchFolder.h"

namespace engine {
namespace {

constexpr const char* kSecret = "AIzaSECRETSECRETSECRETSECRETSECRET12345";

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() { EXPECT_TRUE(Files::EnsureFolder(m_folder / "assets")); }

    void WriteSettings(const std::string& text) {
        ASSERT_TRUE(Files::WriteTextAtomic(m_folder / "assets/settings.json", text));
    }
    void WriteSecrets(const std::string& configHome, const std::string& text) {
        ASSERT_TRUE(Files::EnsureFolder(m_folder / (configHome + "/kinquest")));
        ASSERT_TRUE(
            Files::WriteTextAtomic(m_folder / (configHome + "/kinquest/secrets.json"), text));
    }
    Settings Load() { return Settings::Load(m_folder / "assets", EnvironmentOf(m_environment)); }
    void ExpectNoLogLineHoldsTheKey() const {
        for (const std::string& line : m_capture.Lines()) {
            EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
        }
    }

    ScratchFolder m_folder;
    std::map<std::string, std::string> m_environment;
    ScopedLogCapture m_capture;
};

TEST_F(SettingsTest, ReadsEveryValueOfTheSettingsFile) {
    WriteSettings(R"({"applicationId": "org.example.kq", "supportEmail": "help@example.org",
                      "storeUrl": "https://store.example.org/kq?ref=game",
                      "spreadsheetId": "1AbC", "sheetsBaseUrl": "http://127.0.0.1:9/sheets/"})");
    m_environment["KINQUEST_SHEETS_API_KEY"] = kSecret;
    const Settings settings = Load();
    EXPECT_EQ(settings.ApplicationId(), "org.example.kq");
    EXPECT_EQ(settings.SupportEmail(), "help@example.org");
    EXPECT_EQ(settings.StoreUrl(), "https://store.example.org/kq?ref=game");
    EXPECT_EQ(settings.SpreadsheetId(), "1AbC");
    EXPECT_EQ(settings.SheetsBaseUrl(), "http://127.0.0.1:9/sheets/");
    EXPECT_EQ(settings.SheetsApiKey(), kSecret);
    EXPECT_TRUE(m_capture.Lines().empty());
}

TEST_F(SettingsTest, AMissingOrBrokenFileGivesTheDefaultsAndAClearError) {
    struct Case {
        std::optional<std::string> file;
        const char* error;
    };
    const Case cases[] = {
        {std::nullopt, "cannot read"},
        {"{\"applicationId\": \"half", "is not a valid JSON object"},
        {"[\"applicationId\"]", "is not a valid JSON object"},
        {"", "is not a valid JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::filesystem::remove(m_folder / "assets/settings.json");
        if (c.file) {
            WriteSettings(*c.file);
        }
        m_capture.Sink().Clear();
        const Settings settings = Load();
        EXPECT_EQ(settings.ApplicationId(), "com.vendra.kinquest");
        EXPECT_EQ(settings.SupportEmail(), "support@kinquest.example");
        EXPECT_EQ(settings.StoreUrl(), "https://kinquest.example/");
        EXPECT_EQ(settings.SpreadsheetId(), "");
        EXPECT_EQ(settings.SheetsBaseUrl(), "https://sheets.googleapis.com/v4/spreadsheets/");
        EXPECT_TRUE(m_capture.Contains(c.error));
        EXPECT_TRUE(m_capture.Contains("settings.json"));
    }
}

TEST_F(SettingsTest, AFieldOfTheWrongKindKeepsItsDefaultAlone) {
    WriteSettings(R"({"applicationId": 42, "supportEmail": "help@example.org"})");
    const Settings settings = Load();
    EXPECT_EQ(settings.ApplicationId(), "com.vendra.kinquest");
    EXPECT_EQ(settings.SupportEmail(), "help@example.org");
    EXPECT_TRUE(m_capture.Contains("applicationId"));
}

TEST_F(SettingsTest, AStoreUrlThatIsNotAnHttpsPageKeepsTheDefault) {
    for (const char* url :
         {"market://details?id=com.vendra.kinquest", "http://kinquest.example/", "https://",
          "-https://kinquest.example/", "https://kinquest.example/a b",
          "https://kinquest.example/\n--help", "file:///etc/passwd"}) {
        SCOPED_TRACE(url);
        WriteSettings(nlohmann::json{{"storeUrl", url}}.dump());
        m_capture.Sink().Clear();
        EXPECT_EQ(Load().StoreUrl(), "https://kinquest.example/");
        EXPECT_TRUE(m_capture.Contains("storeUrl"));
    }
}

TEST_F(SettingsTest, TheUploadEndpointIsNoneUnlessAnHttpUrlIsGiven) {
    struct Case {
        const char* fields;
        const char* endpoint;
        int batchSeconds;
        const char* warning;  // empty: none
    };
    const Case cases[] = {
        {"", "", 10, ""},
        {R"("otlpEndpoint": "http://127.0.0.1:4318", "otlpBatchSeconds": 2)",
         "http://127.0.0.1:4318", 2, ""},
        {R"("otlpEndpoint": "https://collector.example/otel")", "https://collector.example/otel",
         10, ""},
        {R"("otlpEndpoint": "file:///etc/passwd")", "", 10, "otlpEndpoint"},
        {R"("otlpEndpoint": "collector:4318")", "", 10, "otlpEndpoint"},
        {R"("otlpEndpoint": 4318)", "", 10, "otlpEndpoint"},
        {R"("otlpBatchSeconds": 0)", "", 10, "otlpBatchSeconds"},
        {R"("otlpBatchSeconds": "5")", "", 10, "otlpBatchSeconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        WriteSettings(std::string("{\"applicationId\": \"a\"") + (c.fields[0] ? ", " : "") +
                      c.fields + "}");
        m_capture.Sink().Clear();
        const Settings settings = Load();
        EXPECT_EQ(settings.OtlpEndpoint(), c.endpoint);
        EXPECT_EQ(settings.OtlpBatchSeconds(), c.batchSeconds);
        if (c.warning[0] != '\0') {
            EXPECT_TRUE(m_capture.Contains(c.warning));
        }
    }
}

TEST_F(SettingsTest, TheKeyComesFromTheEnvironmentBeforeTheSecretsFile) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        std::optional<std::string> secretsIn;  // config home folder, relative to the scratch folder
        std::string key;
    };
    const std::string fileKey = "FILEKEY";
    const Case cases[] = {
        {"environment over file", {{"KINQUEST_SHEETS_API_KEY", "ENVKEY"}}, "config", "ENVKEY"},
        {"an empty variable does not count", {{"KINQUEST_SHEETS_API_KEY", ""}}, "config", fileKey},
        {"XDG_CONFIG_HOME's file", {}, "config", fileKey},
        {"~/.config without XDG_CONFIG_HOME", {{"XDG_CONFIG_HOME", ""}}, "home/.config", fileKey},
        {"a relative XDG_CONFIG_HOME is ignored",
         {{"XDG_CONFIG_HOME", "config"}},
         "home/.config",
         fileKey},
        {"nowhere", {}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_environment = c.environment;
        m_environment.try_emplace("XDG_CONFIG_HOME", m_folder / "config");
        m_environment["HOME"] = m_folder / "home";
        std::filesystem::remove_all(m_folder / "config");
        std::filesystem::remove_all(m_folder / "home");
        if (c.secretsIn) {
            WriteSecrets(*c.secretsIn, R"({"sheetsApiKey": ")" + fileKey + "\"}");
        }
        m_capture.Sink().Clear();
        EXPECT_EQ(Load().SheetsApiKey(), c.key);
        EXPECT_EQ(m_capture.Contains("sheets API key not configured"), c.key.empty());
    }
}

TEST_F(SettingsTest, NoLogLineEverHoldsTheKey) {
    m_environment["XDG_CONFIG_HOME"] = m_folder / "config";
    WriteSettings(std::string(R"({"applicationId": "x", "sheetsApiKey": ")") + kSecret + "\"}");
    const std::string brokenSecrets[] = {
        std::string(R"({"sheetsApiKey": ")") + kSecret,       // cut off inside the key
        std::string(R"({"sheetsApiKey": )") + kSecret + "}",  // not a string
        std::string(R"({"other": ")") + kSecret + "\"}",      // under another name
        std::string(R"({"sheetsApiKey": ")") + kSecret + "\"}",
    };
    for (const std::string& secrets : brokenSecrets) {
        WriteSecrets("config", secrets);
        Load();
    }
    m_environment["KINQUEST_SHEETS_API_KEY"] = kSecret;
    const Settings settings = Load();
    EXPECT_EQ(settings.SheetsApiKey(), kSecret);
    EXPECT_EQ(settings.ApplicationId(), "x");
    EXPECT_TRUE(m_capture.Contains("holds a sheetsApiKey; it is ignored"));
    EXPECT_TRUE(m_capture.Contains("holds no string sheetsApiKey"));
    ExpectNoLogLineHoldsTheKey();
}

}  // namespace
}  // namespace engine
