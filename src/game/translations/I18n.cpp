#include "game/translations/I18n.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/OtlpExporter.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/World.h"
#include "engine/tasks/TaskWaits.h"
#include "game/core/Game.h"
#include "game/plugins/sheet_downloader/OfflineDownloader.h"
#include "game/translations/LiveTableCache.h"
#include "game/translations/PluralRules.h"

namespace Vendra::Translations {

using Plugins::SheetDownloader::Downloader;

I18n* I18n::Of(const engine::World& world) {
    Game* game = world.FindObjectOfType<Game>();
    return game ? game->I18n() : nullptr;
}

I18n* I18n::Of(const engine::Component& component) {
    const engine::World* world = component.GetWorld();
    return world ? Of(*world) : nullptr;
}

void I18n::RegisterType(engine::TypeBuilder<I18n>& type) {
    type.Field("m_translationsSource", &I18n::m_translationsSource);
}
KQ_REGISTER_COMPONENT(I18n);

void I18n::SetCurrentLanguage(int value) {
    m_currentLanguage = NormaliseLanguage(value);
    const engine::Platform& platform = GetServices().platform;
    if (platform.prefs) {
        platform.prefs->SetInt(m_CurrentLanguagePrefsKey, m_currentLanguage);
    }
    // Every analytics event from now on carries this language.
    if (platform.analyticsUpload) {
        platform.analyticsUpload->SetLanguage(m_currentLanguage);
    }
    LoadLanguage();
}

void I18n::LoadSelectedTranslations() {
    const engine::Platform& platform = GetServices().platform;
    if (platform.prefs && platform.prefs->HasKey(m_CurrentLanguagePrefsKey)) {
        SetCurrentLanguage(platform.prefs->GetInt(m_CurrentLanguagePrefsKey, kEnglish));
        return;
    }
    SetCurrentLanguage(platform.device ? platform.device->GetSystemLanguage() : kEnglish);
}

void I18n::LoadLanguage() {
    Downloader* downloader = GetComponentInChildren<Downloader>();
    m_downloader = downloader;
    if (!downloader) {
        // Content error. Going on as after a failed load keeps the menus, which wait for
        // LanguageChanged, from waiting for ever.
        engine::Log::Error(
            "[Translations] No Downloader on the translation store's node or below it");
        Apply(Downloader::DownloadResult(false, {}, "no Downloader"));
        return;
    }
    m_downloadSubscriptions.push_back(
        downloader->Downloaded().Subscribe(engine::Bind(this, &I18n::OnLanguageDownloaded)));
    if (m_translationsSource == DataSource::PrivateGoogleSheet && m_translations.empty()) {
        ShowTableAtHand(*downloader);
    }
    downloader->Download(m_translationsSource);
}

int I18n::LanguageColumns(const Downloader& downloader) {
    // The downloader's own bounds: the last column is one letter from B to Z.
    return std::clamp(downloader.SupportedLanguages(), 1, 25);
}

Downloader::Table I18n::ReadPackagedTable(const Downloader& downloader) {
    std::optional<Plugins::SheetDownloader::DownloadResult> read;
    engine::Generator<Plugins::SheetDownloader::DownloadStep> steps =
        Plugins::SheetDownloader::OfflineDownloader::GetDataFromPath(
            downloader.GetServices().platform.files,
            Plugins::SheetDownloader::OfflineDownloader::offlineProductsDataPath);
    while (steps.Next()) {
        if (steps.Current()) {
            read = *steps.Current();
        }
    }
    if (!read || !read->IsSuccess) {
        return {};
    }
    return downloader.DeserializeData(read->Data);
}

void I18n::ShowTableAtHand(const Downloader& downloader) {
    if (std::optional<Table> cached =
            LiveTableCache::Read(GetServices().platform, LanguageColumns(downloader))) {
        m_translations = std::move(*cached);
        m_standIn = "the cached live table";
    } else if (Table packaged = ReadPackagedTable(downloader); !packaged.empty()) {
        m_translations = std::move(packaged);
        m_standIn = "the packaged table";
    } else {
        return;  // nothing to show: the texts wait for the live load
    }
    engine::Log::Info("[Translations] Showing " + m_standIn + " until the live table arrives");
    m_standInAnnounced = true;
    // Announced a frame later, as a load would be: whoever subscribes during this frame hears it.
    if (!StartCoroutine(AnnounceTableAtHand()).IsValid()) {
        m_languageChanged.Invoke();
    }
}

engine::Task<> I18n::AnnounceTableAtHand() {
    co_await engine::NextFrame{};
    m_languageChanged.Invoke();
}

void I18n::ApplyLiveResult(const Downloader::DownloadResult& result) {
    const bool announced = std::exchange(m_standInAnnounced, false);
    const std::string standIn = std::exchange(m_standIn, std::string());
    if (result.Success() && !result.Dictionary().empty()) {
        if (Downloader* downloader = m_downloader.Get()) {
            LiveTableCache::Write(GetServices().platform, result.Dictionary(),
                                  LanguageColumns(*downloader));
        }
        const bool changed = result.Dictionary() != m_translations;
        m_translations = result.Dictionary();
        if (changed || !announced) {
            m_languageChanged.Invoke();
        }
        return;
    }
    if (!m_translations.empty()) {
        engine::Log::Warning(
            "[Translations] The live table did not load (" +
            (result.Error().empty() ? std::string("no rows") : result.Error()) + "); " +
            (standIn.empty() ? std::string("the table in place") : standIn) + " stays");
    }
    if (!announced) {
        m_languageChanged.Invoke();
    }
}

void I18n::OnLanguageDownloaded(const Downloader::DownloadResult& result) {
    // Handlers run in subscription order, so the oldest subscription is the one running now.
    if (!m_downloadSubscriptions.empty()) {
        m_downloadSubscriptions.erase(m_downloadSubscriptions.begin());
    }
    Apply(result);
}

void I18n::Apply(const Downloader::DownloadResult& result) {
    engine::Log::Info("Load result: " + std::string(result.Success() ? "True" : "False") + " : " +
                      result.Error() + " : " + std::to_string(result.Dictionary().size()));
    if (m_translationsSource == DataSource::PrivateGoogleSheet) {
        ApplyLiveResult(result);
        return;
    }
    // A failed load keeps the table in place: one dropped connection during a language change
    // must not turn every text into its key. Before the first table there is nothing to keep.
    if (result.Success() || m_translations.empty()) {
        m_translations = result.Dictionary();
    }
    m_languageChanged.Invoke();
}

std::string I18n::GetTranslation(const std::string& keyId) const {
    return GetTranslation(keyId, m_currentLanguage);
}

std::string I18n::GetTranslation(const std::string& keyId, int language) const {
    return *GetTranslation(&keyId, language);
}

std::string I18n::GetPluralTranslation(const std::string& keyId, long long count) const {
    const std::string* cell = GetTranslation(&keyId, m_currentLanguage);
    if (cell == &keyId) {
        return keyId;
    }
    return PluralRules::Pick(*cell, PluralRules::CategoryOf(m_currentLanguage, count), count);
}

const std::string* I18n::GetTranslation(const std::string* keyId, int language) const {
    if (!keyId || keyId->empty()) {
        return keyId;
    }
    const auto entry = m_translations.find(*keyId);
    if (entry == m_translations.end()) {
        return keyId;
    }
    const int column = ColumnOf(language);
    if (column < 0 || static_cast<size_t>(column) >= entry->second.size()) {
        return keyId;
    }
    return &entry->second[static_cast<size_t>(column)];
}

ELanguageID I18n::ConvertSystemLanguageToLocalLangID(int sysLang) {
    const int column = ColumnOf(sysLang);
    return column < 0 ? ELanguageID::None : static_cast<ELanguageID>(column + 1);
}

int I18n::ColumnOf(int sysLang) {
    const auto found = std::find(std::begin(kLanguages), std::end(kLanguages), sysLang);
    return found == std::end(kLanguages) ? -1 : static_cast<int>(found - std::begin(kLanguages));
}

int I18n::NormaliseLanguage(int sysLang) {
    return ColumnOf(sysLang) < 0 ? kEnglish : sysLang;
}

}  // namespace Vendra::Translations
