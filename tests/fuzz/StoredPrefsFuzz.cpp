// Any bytes as the preferences a previous run (or another version, or a hand edit) left behind:
// NUL-separated values for "KQData", "CurrentLanguage", "soundMutedKey", "musicMutedKey",
// "Feedback_data" and "LastCategory", each stored as an integer when it reads as one and as text
// otherwise. The start-up readers (translation store, sound owner, progress registry, the app
// shortcuts' last category) never crash, always end on a supported language written back, read the
// flags exactly, name a real category, fire DataLoaded once, and lose no stored text: a record
// that does not read is kept aside, and keys they do not own stay as they were.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/events/Connection.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/core/Audio.h"
#include "game/data/CategoryOwner.h"
#include "game/data/LevelOwner.h"
#include "game/data/ScenesDataBase.h"
#include "game/plugins/sheet_downloader/Downloader.h"
#include "game/quick_actions/QuickActionsManager.h"
#include "game/translations/I18n.h"

namespace {

constexpr const char* kKeys[] = {"KQData",        "CurrentLanguage", "soundMutedKey",
                                 "musicMutedKey", "Feedback_data",   "LastCategory"};

void Store(engine::MemoryPrefs& prefs, const char* key, const std::string& value) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (!value.empty() && error == std::errc() && end == value.data() + value.size()) {
        prefs.SetInt(key, number);
    } else {
        prefs.SetString(key, value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    using namespace Vendra;

    std::vector<std::string> values(1);
    for (size_t i = 0; i < size && values.size() <= std::size(kKeys); ++i) {
        if (data[i] == 0) {
            values.emplace_back();
        } else {
            values.back().push_back(static_cast<char>(data[i]));
        }
    }
    auto prefs = std::make_shared<engine::MemoryPrefs>();
    for (size_t i = 0; i < values.size() && i < std::size(kKeys); ++i) {
        Store(*prefs, kKeys[i], values[i]);
    }
    const std::string storedRecord = prefs->GetString("KQData", "<int>");
    const bool feedbackWasText = prefs->HasKey("Feedback_data");
    const std::string feedback = prefs->GetString("Feedback_data", "<int>");
    const std::string sound = prefs->GetString("soundMutedKey");
    const std::string music = prefs->GetString("musicMutedKey");

    engine::Platform platform;
    platform.prefs = prefs;
    engine::World world(engine::Services{std::move(platform)});
    engine::FixedStepDriver driver(world);
    auto root = std::make_unique<engine::Node>("Game");
    auto& i18n = root->AddComponent<Translations::I18n>();
    root->CreateChild("Downloader").AddComponent<Plugins::SheetDownloader::Downloader>();
    auto& audio = root->AddComponent<Audios::Audio>();
    engine::Node& registryNode = root->CreateChild("Registry");
    auto& registry = registryNode.AddComponent<Data::ScenesDataBase>();
    for (int c = 0; c < 2; ++c) {
        engine::Node& categoryNode = registryNode.CreateChild("Category" + std::to_string(c));
        auto& category = categoryNode.AddComponent<Data::CategoryOwner>();
        category.Type = static_cast<Data::ECategoryMenu>(c);
        for (int l = 0; l < 3; ++l) {
            category.Levels.emplace_back(&categoryNode.CreateChild("Level" + std::to_string(l))
                                              .AddComponent<Data::LevelOwner>());
        }
        registry.CategoriesData.emplace_back(&category);
    }
    int dataLoaded = 0;
    const engine::Connection loadHeard =
        registry.DataLoaded().Subscribe([&dataLoaded] { ++dataLoaded; });
    world.AddRoot(std::move(root));
    i18n.LoadSelectedTranslations();
    driver.RunFrames(2);

    const int language = i18n.CurrentLanguage();
    if (Translations::I18n::ColumnOf(language) < 0 ||
        prefs->GetInt("CurrentLanguage", -1) != language) {
        __builtin_trap();
    }
    if (audio.SoundMuted() != (sound == "true") || audio.MusicMuted() != (music == "true")) {
        __builtin_trap();
    }
    if (dataLoaded != 1) {
        __builtin_trap();
    }
    const int storedCategory = prefs->GetInt("LastCategory", -1);
    const auto category = static_cast<int>(
        KinQuest::QuickActions::QuickActionsManager::LastCategory(world.GetServices().platform));
    if (category < 0 || category > 3 ||
        (storedCategory >= 0 && storedCategory <= 3 && category != storedCategory)) {
        __builtin_trap();
    }
    if (!prefs->HasKey("KQData") && prefs->HasKey("KQData.corrupt") && storedRecord != "<int>" &&
        prefs->GetString("KQData.corrupt") != storedRecord) {
        __builtin_trap();  // the unreadable record was not kept as it was
    }
    if (feedbackWasText && prefs->GetString("Feedback_data", "<int>") != feedback) {
        __builtin_trap();
    }
    return 0;
}
