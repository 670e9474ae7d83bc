#pragma once
// Device: the facts and small actions of the machine the game runs on - the device screen, the
// system language, the local clock, a short vibration, the accelerometer, keeping the screen awake,
// opening a URL with the system and the quit request.
//
// The app creates one DesktopDevice (tests and scenarios a FakeDevice) and hands a reference to the
// game's services; every call comes from the main thread.
//
// Pause and resume are not reported here: the app turns the window's focus and minimise events into
// the components' OnApplicationPause calls itself.
#include <chrono>
#include <ctime>
#include <functional>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

// A moment on the local clock, broken down the way the game reads it (a clock face wants the hour
// and minute, an analytics line the whole date with the offset from UTC).
struct LocalTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;   // 0 to 23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int utcOffsetMinutes = 0;  // east of UTC is positive: +60 for 19:13 in Warsaw in winter

    bool operator==(const LocalTime&) const = default;

    static LocalTime FromTimePoint(std::chrono::system_clock::time_point when) {
        using namespace std::chrono;
        const auto wholeSeconds = floor<seconds>(when);
        const std::time_t t = system_clock::to_time_t(wholeSeconds);
        std::tm local{};
        localtime_r(&t, &local);
        LocalTime result;
        result.year = local.tm_year + 1900;
        result.month = local.tm_mon + 1;
        result.day = local.tm_mday;
        result.hour = local.tm_hour;
        result.minute = local.tm_min;
        result.second = local.tm_sec;
        result.millisecond =
            static_cast<int>(duration_cast<milliseconds>(when - wholeSeconds).count());
        result.utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
        return result;
    }
    static LocalTime Now() { return FromTimePoint(std::chrono::system_clock::now()); }
};

// Where a service reads the local time from; tests pass a function that returns a fixed moment.
using LocalClock = std::function<LocalTime()>;

class Device {
public:
    virtual ~Device() = default;

    // The device screen is the renderer's resolution (1920 x 1080 unless the app says otherwise),
    // not the window: the window shows it scaled, so sizes computed once from it stay true.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // Sizes below 1 are refused with a warning and the old size is kept.
    virtual void SetScreenSize(int width, int height) = 0;
    // Width over height, as floats.
    float AspectRatio() const {
        return static_cast<float>(ScreenWidth()) / static_cast<float>(ScreenHeight());
    }

    // A SystemLanguage number: SystemLanguage::kEnglish, kPolish, kSpanish or another language.
    virtual int GetSystemLanguage() const = 0;

    virtual LocalTime LocalNow() const = 0;

    // A short buzz, for a wrong answer.
    virtual void Vibrate() = 0;

    // The device's acceleration in units of standard gravity, x to the right and y up.
    virtual Vector3 Acceleration() const = 0;

    // Stops the screen from dimming or sleeping while the game runs.
    virtual void KeepScreenAwake() = 0;

    // Hands the URL (an https page, a mailto: link, a store link) to the system. True when the
    // hand-over started; whether an application answers is not known.
    virtual bool OpenUrl(const std::string& url) = 0;

    // The game asks to quit; the app's loop reads the flag and ends after the current frame.
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }

private:
    bool m_quitRequested = false;
};

}  // namespace engine
