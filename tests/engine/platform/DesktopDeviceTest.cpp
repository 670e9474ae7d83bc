#include "engine/platform/DesktopDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "FakeEnvironment.h"
#include "engine/core/Log.h"
#include "fixtures/ScratchFolder.h"

namespace engine {
namespace {

std::vector<std::string> EntriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(DesktopDeviceTest, AReadableLanguageOverrideBeatsTheDesktopsLanguage) {
    struct Case {
        std::optional<std::string> override;
        int language;
        bool warns;
    };
    const Case cases[] = {
        {std::nullopt, SystemLanguage::kPolish, false},
        {"es", SystemLanguage::kSpanish, false},
        {"10", SystemLanguage::kEnglish, false},
        {"not a language", SystemLanguage::kPolish, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.override.value_or("(none)"));
        ScopedLogCapture capture;
        DesktopDevice::Options options;
        options.languageOverride = c.override;
        options.environment = EnvironmentOf({{"LANG", "pl_PL.UTF-8"}});
        DesktopDevice device(options);
        EXPECT_EQ(device.GetSystemLanguage(), c.language);
        EXPECT_EQ(capture.Contains("cannot read the language"), c.warns);
    }
}

TEST(DesktopDeviceTest, ThePointersOffsetFromTheWindowCentreIsATiltOfAtMostOneG) {
    struct Case {
        Vector2 pointer;
        Vector2 window;
        Vector3 acceleration;
    };
    const Vector2 window{800.0f, 600.0f};
    const Case cases[] = {
        {{400.0f, 300.0f}, window, {0.0f, 0.0f, -1.0f}},
        {{800.0f, 300.0f}, window, {1.0f, 0.0f, -1.0f}},
        {{0.0f, 300.0f}, window, {-1.0f, 0.0f, -1.0f}},
        {{400.0f, 0.0f}, window, {0.0f, 1.0f, -1.0f}},  // the top of the window tilts up
        {{600.0f, 450.0f}, window, {0.5f, -0.5f, -1.0f}},
        {{5000.0f, -5000.0f}, window, {1.0f, 1.0f, -1.0f}},      // outside the window: clamped
        {{10.0f, 10.0f}, {0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},     // a minimised window
        {{NAN, 10.0f}, window, {0.0f, 290.0f / 300.0f, -1.0f}},  // an unreadable axis rests
    };
    DesktopDevice device;
    EXPECT_EQ(device.Acceleration(), Vector3(0.0f, 0.0f, -1.0f)) << "before any pointer";
    for (const Case& c : cases) {
        device.SetPointer(c.pointer, c.window);
        const Vector3 a = device.Acceleration();
        EXPECT_FLOAT_EQ(a.x, c.acceleration.x) << c.pointer.x << "," << c.pointer.y;
        EXPECT_FLOAT_EQ(a.y, c.acceleration.y) << c.pointer.x << "," << c.pointer.y;
        EXPECT_FLOAT_EQ(a.z, -1.0f);
    }
}

TEST(DesktopDeviceTest, TheScreenSizeRefusesSizesBelowOnePixel) {
    ScopedLogCapture capture;
    DesktopDevice device;
    EXPECT_EQ(device.ScreenWidth(), 1920);
    EXPECT_EQ(device.ScreenHeight(), 1080);
    device.SetScreenSize(1080, 2400);
    EXPECT_FLOAT_EQ(device.AspectRatio(), 1080.0f / 2400.0f);
    device.SetScreenSize(0, 600);
    device.SetScreenSize(800, -1);
    EXPECT_EQ(device.ScreenWidth(), 1080);
    EXPECT_EQ(device.ScreenHeight(), 2400);
    EXPECT_TRUE(capture.Contains("ignoring the screen size 0 x 600"));
}

TEST(DesktopDeviceTest, TheLocalClockIsTheOneGiven) {
    const LocalTime quarterToFour{2026, 3, 14, 15, 30, 45, 250, 60};
    DesktopDevice::Options options;
    options.clock = [&] { return quarterToFour; };
    DesktopDevice device(options);
    EXPECT_EQ(device.LocalNow(), quarterToFour);
}

TEST(DesktopDeviceTest, VibrateWithoutAControllerOnlyLogs) {
    ScopedLogCapture capture;
    DesktopDevice device;
    device.Vibrate();
    device.KeepScreenAwake();  // SDL's video is not running here: nothing to do, nothing to fail
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"Vibrate"});
}

// The opener is `touch`, which creates one file per argument it receives: a URL that reached it
// as one argument, untouched by any shell, leaves exactly one file with exactly its name.
TEST(DesktopDeviceTest, OpenUrlPassesTheUrlAsOneArgumentNeverToAShell) {
    const std::string hostileNames[] = {
        "plain",
        "with spaces and 'single' and \"double\" quotes",
        "semi;colon && echo pwned > pwned",
        "$(touch pwned)",
        "`touch pwned`",
        "new\nline",
        "glob*?[a]",
        "back\\slash|pipe>redirect",
    };
    for (const std::string& name : hostileNames) {
        SCOPED_TRACE(name);
        ScratchFolder folder;
        DesktopDevice::Options options;
        options.urlOpener = "touch";
        DesktopDevice device(options);
        EXPECT_TRUE(device.OpenUrl(folder / name));
        device.WaitForLaunchedPrograms();
        EXPECT_EQ(EntriesOf(folder.Path()), std::vector<std::string>{name});
    }
}

TEST(DesktopDeviceTest, OpenUrlRefusesWhatTheOpenerWouldReadAsAnOption) {
    for (const std::string url : {"", "--help", "-x"}) {
        ScopedLogCapture capture;
        DesktopDevice::Options options;
        options.urlOpener = "touch";
        DesktopDevice device(options);
        EXPECT_FALSE(device.OpenUrl(url)) << url;
        EXPECT_TRUE(capture.Contains("refusing to open")) << url;
    }
}

TEST(DesktopDeviceTest, AMissingOpenerIsAnErrorLineNotACrash) {
    ScopedLogCapture capture;
    DesktopDevice::Options options;
    options.urlOpener = "kq-no-such-program";
    DesktopDevice device(options);
    EXPECT_FALSE(device.OpenUrl("https://example.com/"));
    EXPECT_TRUE(capture.Contains("cannot start kq-no-such-program"));
}

}  // namespace
}  // namespace engine
