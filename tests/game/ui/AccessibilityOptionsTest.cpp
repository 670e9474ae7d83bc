// The accessibility options in the preferences store: how stored texts read (defaults, ranges,
// text from elsewhere), that a change is written at once and read back by the next run, that the
// change event fires once per real change, and what the options push into the engine.
#include "game/ui/AccessibilityOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/events/Connection.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/tween/Motion.h"
#include "engine/ui/TextComfort.h"

namespace Vendra::UI {
namespace {

class AccessibilityOptionsTest : public ::testing::Test {
protected:
    ~AccessibilityOptionsTest() override {
        engine::TextComfort::Set({}, nullptr);
        engine::Motion::SetReduced(false);
    }
    engine::MemoryPrefs prefs;
};

TEST_F(AccessibilityOptionsTest, StoredTextsReadAsTheirValues) {
    struct Case {
        const char* key;
        const char* text;
        int (*read)(const AccessibilityValues&);
        int expected;
    };
    const auto scale = [](const AccessibilityValues& v) { return v.textScale; };
    const auto speed = [](const AccessibilityValues& v) { return v.textSpeed; };
    const auto advance = [](const AccessibilityValues& v) { return v.autoAdvance; };
    const auto music = [](const AccessibilityValues& v) { return v.musicVolume; };
    const auto contrast = [](const AccessibilityValues& v) { return v.highContrast ? 1 : 0; };
    const auto font = [](const AccessibilityValues& v) { return static_cast<int>(v.font); };
    const Case cases[] = {
        {"TextScale", "150", scale, 150},
        {"TextScale", "250", scale, 200},
        {"TextScale", "20", scale, 100},
        {"TextScale", "-7", scale, 100},
        {"TextScale", "99999999999999", scale, 200},
        {"TextScale", "150%", scale, 100},
        {"TextScale", "", scale, 100},
        {"TextSpeed", "instant", speed, AccessibilityValues::kInstant},
        {"TextSpeed", "0", speed, 50},
        {"TextSpeed", "300", speed, 300},
        {"TextSpeed", "fast", speed, 100},
        {"AutoAdvance", "0", advance, 0},
        {"AutoAdvance", "1", advance, 100},
        {"AutoAdvance", "400", advance, 400},
        {"AutoAdvance", "90000", advance, 2000},
        {"MusicVolume", "0", music, 0},
        {"MusicVolume", "101", music, 100},
        {"HighContrast", "true", contrast, 1},
        {"HighContrast", "True", contrast, 0},
        {"HighContrast", "1", contrast, 0},
        {"Font", "dyslexic", font, 1},
        {"Font", "Dyslexic", font, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        engine::MemoryPrefs store;
        store.SetString(c.key, c.text);
        EXPECT_EQ(c.read(AccessibilityOptions::Read(store)), c.expected);
    }
    engine::MemoryPrefs ints;
    ints.SetInt("TextScale", 150);  // a number stored as a number is not the text form
    EXPECT_EQ(AccessibilityOptions::Read(ints).textScale, 100);
    EXPECT_EQ(AccessibilityOptions::Read(prefs), AccessibilityValues{}) << "an empty store";
}

TEST_F(AccessibilityOptionsTest, AChangeIsStoredAtOnceAndTheNextRunReadsIt) {
    AccessibilityOptions options(&prefs);
    int changes = 0;
    const engine::Connection counting = options.Changed().Subscribe([&] { ++changes; });
    EXPECT_TRUE(prefs.Writes().empty()) << "reading writes nothing";

    AccessibilityValues wanted;
    wanted.textScale = 175;
    wanted.textSpeed = AccessibilityValues::kInstant;
    wanted.font = EReadingFont::Dyslexic;
    wanted.voiceVolume = 40;
    wanted.reducedMotion = true;
    options.Set(wanted);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(prefs.Writes(), (std::vector<std::string>{
                                  "SetString TextScale 175", "SetString Font dyslexic",
                                  "SetString TextSpeed instant", "SetString ReducedMotion true",
                                  "SetString VoiceVolume 40"}))
        << "only the values that changed are written";

    options.Set(wanted);
    EXPECT_EQ(changes, 1) << "the same values again change nothing";

    AccessibilityValues wild = wanted;
    wild.masterVolume = 300;
    wild.lineSpacing = 10;
    options.Set(wild);
    EXPECT_EQ(options.Values().masterVolume, 100);
    EXPECT_EQ(options.Values().lineSpacing, 100);
    EXPECT_EQ(options.Values(), wanted) << "out-of-range values are brought in before comparing";

    AccessibilityOptions nextRun(&prefs);
    EXPECT_EQ(nextRun.Values(), wanted);

    options.Reset();
    EXPECT_EQ(AccessibilityOptions(&prefs).Values(), AccessibilityValues{});
}

TEST_F(AccessibilityOptionsTest, ApplyTunesTheTextTheMotionAndTheSound) {
    engine::SilentAudioBackend audio;
    const engine::AudioClip clip("music", 60.0f);
    const auto music = audio.Play(clip, 1.0f, true, engine::AudioBus::Music);

    AccessibilityOptions options(nullptr);
    options.SetAudio(&audio);
    AccessibilityValues v;
    v.textScale = 200;
    v.lineSpacing = 150;
    v.reducedMotion = true;
    v.masterVolume = 50;
    v.musicVolume = 40;
    v.monoAudio = true;
    options.Set(v);
    EXPECT_FLOAT_EQ(engine::TextComfort::Get().scale, 2.0f);
    EXPECT_FLOAT_EQ(engine::TextComfort::Get().lineSpacing, 1.5f);
    EXPECT_TRUE(engine::Motion::Reduced());
    EXPECT_NEAR(audio.VoiceVolume(music), 0.2f, 1e-5f);
    EXPECT_TRUE(audio.Mono());

    options.Reset();
    EXPECT_EQ(engine::TextComfort::Get(), engine::TextComfort::Values{});
    EXPECT_FALSE(engine::Motion::Reduced());
    EXPECT_NEAR(audio.VoiceVolume(music), 1.0f, 1e-5f);
}

TEST_F(AccessibilityOptionsTest, TheStateLineNamesEveryOption) {
    prefs.SetString("TextSpeed", "instant");
    prefs.SetString("Narration", "true");
    const AccessibilityOptions options(&prefs);
    EXPECT_EQ(options.ToJson().dump(),
              R"({"textScale":100,"lineSpacing":100,"font":"default","highContrast":false,)"
              R"("textSpeed":"instant","autoAdvance":0,"reducedMotion":false,"narration":true,)"
              R"("masterVolume":100,"musicVolume":100,"soundVolume":100,"voiceVolume":100,)"
              R"("monoAudio":false})");
}

}  // namespace
}  // namespace Vendra::UI
