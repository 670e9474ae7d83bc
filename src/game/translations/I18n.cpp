#include "game/translations/I18n.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "game/core/Game.h"

namespace Vendra::Translations {

using Plugins::SheetDownloader::Downloader;

I18n* I18n::Current() {
    Game* game = Game::Instance();
    return game ? game->I18n() : nullptr;
}

void I18n::RegisterType(engine::TypeBuilder<I18n>& type) {
    type.Field("m_translationsSource", &I18n::m_translationsSource);
}
KQ_REGISTER_COMPONENT(I18n);

void I18n::SetCurrentLanguage(int value) {
    m_currentLanguage = NormaliseLanguage(value);
    if (const std::shared_ptr<engine::Prefs> prefs = engine::Platform::Current().prefs) {
        prefs->SetInt(m_CurrentLanguagePrefsKey, m_currentLanguage);
    }
    LoadLanguage();
}

void I18n::LoadSelectedTranslations() {
    const engine::Platform& platform = engine::Platform::Current();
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
    downloader->Downloaded().Subscribe(this, &I18n::OnLanguageDownloaded);
    downloader->Download(m_translationsSource);
}

void I18n::OnLanguageDownloaded(const Downloader::DownloadResult& result) {
    if (Downloader* downloader = m_downloader.Get()) {
        downloader->Downloaded().Unsubscribe(this, &I18n::OnLanguageDownloaded);
    }
    Apply(result);
}

void I18n::Apply(const Downloader::DownloadResult& result) {
    engine::Log::Info("Load result: " + std::string(result.Success() ? "True" : "False") + " : " +
                      result.Error() + " : " + std::to_string(result.Dictionary().size()));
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
