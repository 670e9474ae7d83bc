#pragma once
// FakeDevice: the Device of tests and scripted scenarios. Every reading is set by the test, every
// action is counted or recorded, and nothing touches the machine.
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/platform/SystemLanguage.h"

namespace engine {

class FakeDevice : public Device {
public:
    int ScreenWidth() const override { return m_screenWidth; }
    int ScreenHeight() const override { return m_screenHeight; }
    void SetScreenSize(int width, int height) override;
    int GetSystemLanguage() const override { return m_systemLanguage; }
    LocalTime LocalNow() const override { return m_localTime; }
    void Vibrate() override { ++m_vibrations; }
    Vector3 Acceleration() const override { return m_acceleration; }
    void KeepScreenAwake() override { m_keptAwake = true; }
    bool OpenUrl(const std::string& url) override;

    void SetSystemLanguage(int language) { m_systemLanguage = language; }
    void SetLocalTime(const LocalTime& time) { m_localTime = time; }
    void SetAcceleration(Vector3 acceleration) { m_acceleration = acceleration; }
    // What OpenUrl answers from now on (true by default); the URL is recorded either way.
    void SetOpenUrlResult(bool result) { m_openUrlResult = result; }

    int Vibrations() const { return m_vibrations; }
    bool KeptAwake() const { return m_keptAwake; }
    const std::vector<std::string>& OpenedUrls() const { return m_openedUrls; }

private:
    int m_screenWidth = 1920;
    int m_screenHeight = 1080;
    int m_systemLanguage = SystemLanguage::kEnglish;
    LocalTime m_localTime;
    Vector3 m_acceleration;
    int m_vibrations = 0;
    bool m_keptAwake = false;
    bool m_openUrlResult = true;
    std::vector<std::string> m_openedUrls;
};

}  // namespace engine
