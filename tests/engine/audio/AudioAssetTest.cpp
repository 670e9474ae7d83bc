// Sounds as assets: a scene file names its clips by path, the database decodes them once, a broken
// sound fails the scene's load with a line naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "WavBytes.h"
#include "engine/audio/AudioAssetLoaders.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AudioAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder per test: CTest runs the tests of this file in parallel processes.
        m_folder = fs::path(KQ_BINARY_DIR) / "test-output" /
                   (std::string("audio-assets-") +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "audio");
        const std::vector<uint8_t> wav = test::MakeWav(22050, 1, 2205);
        std::ofstream(m_folder / "audio/click.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()),
                   static_cast<std::streamsize>(wav.size()));
        std::ofstream(m_folder / "audio/broken.wav") << "not a sound";
        m_assets = std::make_unique<AssetDatabase>(m_folder.string());
        AudioAssetLoaders::Register(*m_assets);
    }

    std::optional<Template> SceneWithClip(const std::string& clip) {
        const std::string text =
            R"({"name": "Sound", "components": [{"type": "AudioSource", "fields": {"m_clip": {"asset": ")" +
            clip + R"("}, "m_playOnAwake": false}}]})";
        const fs::path file = m_folder / "scene.json";
        std::ofstream(file) << text;
        return SceneFile::Load(file.string(), m_assets.get());
    }

    fs::path m_folder;
    std::unique_ptr<AssetDatabase> m_assets;
};

TEST_F(AudioAssetTest, AClipNamedInContentIsDecodedOnceAndShared) {
    std::optional<Template> scene = SceneWithClip("audio/click.wav");
    ASSERT_TRUE(scene);
    std::unique_ptr<Node> first = scene->Instantiate();
    std::unique_ptr<Node> second = scene->Instantiate();
    Ref<AudioClip> clip = first->GetComponent<AudioSource>()->Clip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Path(), "audio/click.wav");
    EXPECT_EQ(second->GetComponent<AudioSource>()->Clip().Get(), clip.Get());
}

TEST_F(AudioAssetTest, ABrokenSoundFailsTheLoadNamingTheFile) {
    ScopedLogCapture log;
    EXPECT_FALSE(SceneWithClip("audio/broken.wav"));
    EXPECT_TRUE(log.Contains("audio/broken.wav")) << "the error line names the sound";
}

}  // namespace
}  // namespace engine
