// Narrator: what it reads and when - lines one after another, an interruption that clears them,
// a text taken back by its view, the switch that keeps it quiet - and the spoken word it paints
// on its text, which follows how far the speech channel has played (real espeak-ng on its worker,
// a silent backend whose clock the test moves).
#include "game/core/Narrator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SpeechChannel.h"
#include "engine/audio/SpeechStream.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace Vendra::Audios {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class NarratorTest : public ::testing::Test {
protected:
    NarratorTest() : m_world(engine::Services{MakePlatform()}) {
        m_world.GetServices().audio = &m_backend;
        m_prefs->SetString(Narrator::kNarrationKey, "true");
        auto root = std::make_unique<engine::Node>("Game");
        m_narrator = &root->AddComponent<Narrator>();
        m_first = &MakeText(*root, "First", "Hello there, friend.");
        m_second = &MakeText(*root, "Second", "Good <color=#FF0000FF>night</color> now.");
        m_world.AddRoot(std::move(root));
        m_driver.RunFrames(1);
    }

    engine::Platform MakePlatform() {
        engine::Platform platform;
        platform.prefs = m_prefs;
        return platform;
    }
    static engine::Text& MakeText(engine::Node& parent, const char* name, const char* text) {
        engine::Text& widget = parent.CreateChild(name).AddComponent<engine::Text>();
        widget.SetText(text);
        return widget;
    }

    // One frame of the game and of the speaker's clock. The synthesiser runs in real time on its
    // worker, so a frame waits for the samples it needs rather than racing ahead of them.
    void Frame() {
        if (auto stream = m_backend.Speech().Playing()) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            const int64_t needed =
                stream->PlayedSamples() + static_cast<int64_t>(kFrame * stream->SampleRate()) + 1;
            while (!stream->IsFinished() && stream->MadeSamples() < needed &&
                   std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        m_backend.Advance(kFrame);
        m_driver.RunFrames(1);
    }
    // Frames while the narrator speaks `line` (any line when empty; at most 20 s of game time);
    // the words spoken on the way, with the emphasis each one put on `widget`.
    std::vector<std::string> SpeakThrough(const std::string& line = {},
                                          engine::Text* widget = nullptr,
                                          std::vector<std::string>* emphasised = nullptr) {
        std::vector<std::string> words;
        for (int frame = 0; frame < 1200; ++frame) {
            const auto speech = m_narrator->Speaking();
            if (!speech || (!line.empty() && speech->text != line)) {
                break;
            }
            if (!speech->word.empty() && (words.empty() || words.back() != speech->word)) {
                words.push_back(speech->word);
                if (widget && emphasised) {
                    const auto span = widget->Emphasis();
                    emphasised->push_back(span ? std::to_string(span->firstChar) + "+" +
                                                     std::to_string(span->charCount)
                                               : "none");
                }
            }
            Frame();
        }
        return words;
    }

    std::shared_ptr<engine::MemoryPrefs> m_prefs = std::make_shared<engine::MemoryPrefs>();
    engine::SilentAudioBackend m_backend;
    engine::World m_world;
    engine::FixedStepDriver m_driver{m_world};
    Narrator* m_narrator = nullptr;
    engine::Text* m_first = nullptr;
    engine::Text* m_second = nullptr;
};

TEST_F(NarratorTest, QueuedTextsSpeakInTurnWithTheirSpokenWordPainted) {
    m_narrator->Say(*m_first, Narrator::Urgency::Queue);
    m_narrator->Say(*m_second, Narrator::Urgency::Queue);
    Frame();
    ASSERT_TRUE(m_narrator->Speaking());
    EXPECT_EQ(m_narrator->Speaking()->text, "Hello there, friend.");

    std::vector<std::string> emphasised;
    const std::vector<std::string> words =
        SpeakThrough("Hello there, friend.", m_first, &emphasised);
    EXPECT_EQ(words, (std::vector<std::string>{"Hello", "there", "friend"}));
    EXPECT_EQ(emphasised, (std::vector<std::string>{"0+5", "6+5", "13+6"}));
    EXPECT_FALSE(m_first->Emphasis()) << "the highlight goes once the line has been spoken";

    // The second text is read without its markup; its words count the shown characters.
    ASSERT_TRUE(m_narrator->Speaking());
    EXPECT_EQ(m_narrator->Speaking()->text, "Good night now.");
    std::vector<std::string> second;
    EXPECT_EQ(SpeakThrough({}, m_second, &second),
              (std::vector<std::string>{"Good", "night", "now"}));
    EXPECT_EQ(second, (std::vector<std::string>{"0+4", "5+5", "11+3"}));
}

TEST_F(NarratorTest, AnInterruptionStopsTheLineAndDropsTheQueue) {
    m_narrator->Say(*m_first, Narrator::Urgency::Queue);
    m_narrator->Say(*m_second, Narrator::Urgency::Queue);
    Frame();
    const std::shared_ptr<engine::SpeechStream> first = m_backend.Speech().Playing();
    ASSERT_TRUE(first);
    m_narrator->SayLine("Music volume, slider, 60 per cent", Narrator::Urgency::Interrupt);
    EXPECT_TRUE(first->IsCancelled());
    EXPECT_FALSE(m_first->Emphasis());
    Frame();
    ASSERT_TRUE(m_narrator->Speaking());
    EXPECT_EQ(m_narrator->Speaking()->text, "Music volume, slider, 60 per cent");
    SpeakThrough();
    EXPECT_FALSE(m_narrator->Speaking()) << "the queued texts went with the interruption";

    // The key that repeats says the last line again.
    m_narrator->RepeatLast();
    Frame();
    ASSERT_TRUE(m_narrator->Speaking());
    EXPECT_EQ(m_narrator->Speaking()->text, "Music volume, slider, 60 per cent");
}

TEST_F(NarratorTest, OtherSoundsGoDownWhileALineSpeaksAndComeBackAfter) {
    m_backend.SetBusVolume(engine::AudioBus::Voice, 0.6f);
    m_narrator->Say(*m_first, Narrator::Urgency::Queue);
    for (int frame = 0; frame < 13; ++frame) {  // a fifth of a second and a frame
        Frame();
    }
    ASSERT_TRUE(m_narrator->Speaking());
    EXPECT_FLOAT_EQ(m_backend.Ducking(), Narrator::kDuckedGain);
    EXPECT_FLOAT_EQ(m_backend.Speech().Volume(), 0.6f) << "the voice plays at its own bus's gain";
    SpeakThrough();
    for (int frame = 0; frame < 13; ++frame) {
        Frame();
    }
    EXPECT_FLOAT_EQ(m_backend.Ducking(), 1.0f);
}

TEST_F(NarratorTest, AForgottenTextStopsAndIsNotReadLater) {
    m_narrator->Say(*m_first, Narrator::Urgency::Queue);
    m_narrator->Say(*m_second, Narrator::Urgency::Queue);
    Frame();
    m_narrator->Forget(*m_second);  // still waiting: it never speaks
    m_narrator->Forget(*m_first);   // speaking: it stops
    EXPECT_FALSE(m_narrator->Speaking());
    Frame();
    EXPECT_FALSE(m_narrator->Speaking());
}

TEST_F(NarratorTest, SwitchedOffItSaysNothingAndStopsWhatItSaid) {
    m_narrator->Say(*m_first, Narrator::Urgency::Queue);
    Frame();
    ASSERT_TRUE(m_narrator->Speaking());
    m_prefs->SetString(Narrator::kNarrationKey, "false");
    m_driver.RunFrames(31);  // the stored switch is read again within half a second
    EXPECT_FALSE(m_narrator->Speaking());
    EXPECT_FALSE(m_backend.Speech().Playing());
    EXPECT_FALSE(m_first->Emphasis());
    m_narrator->Say(*m_second, Narrator::Urgency::Queue);
    Frame();
    EXPECT_FALSE(m_narrator->Speaking());
}

TEST(NarratorVoiceTest, EachLanguageHasItsVoiceAndTheRestSpeakEnglish) {
    const struct {
        int language;
        const char* voice;
    } cases[] = {{10, "en"}, {27, "pl"}, {34, "es"}, {15, "de"},
                 {14, "fr"}, {38, "uk"}, {0, "en"},  {99, "en"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Narrator::VoiceFor(c.language), c.voice) << c.language;
    }
}

}  // namespace
}  // namespace Vendra::Audios
