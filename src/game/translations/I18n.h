#pragma once
// I18n: the translation store on Game's node. It keeps the current language (English, Polish,
// Spanish, German, French or Ukrainian, remembered under the preferences key "CurrentLanguage"),
// asks the Downloader on its node or below it for a fresh table on every language set, answers key
// lookups and fires LanguageChanged each time a load has completed.
//
// Who calls it: Game calls LoadSelectedTranslations() once before its first frame; the settings
// panel sets CurrentLanguage; everything that shows text calls GetTranslation. A component reaches
// the store through its world (I18n::Of(*this)); the app, which owns the world, asks the world.
//
// Languages are the device's system-language numbers (engine::SystemLanguage): English 10,
// Polish 27, Spanish 34, German 15, French 14, Ukrainian 38 — table columns 0 to 5 in this order
// (the order of the sheet's columns B to G). Every other number is treated as English.
//
// Lookups and "null": a key is passed as `const std::string*` where the caller may have no key at
// all; a null key gives a null result, an empty key gives the empty string back. The
// `std::string` overloads are the everyday form and return the key itself when there is no text.
//
// Failed loads: when a load fails while a table is already in place, the store keeps that table
// (the log line still says "False" with the error, and LanguageChanged still fires), so one
// dropped connection during a language change does not turn every text into its key. Before the
// first table has arrived a failed load leaves the table empty and lookups yield their keys.
//
// The live sheet (m_translationsSource PrivateGoogleSheet) never leaves keys on screen and never
// holds the start up: when a load of the live sheet starts while the store has no table yet, the
// table at hand is put in place at once - the last good live table cached in the data folder
// (LiveTableCache), else the packaged one - and LanguageChanged fires on the next frame, so the
// menus show without waiting for the network. Then, when the live load ends:
//   live load                        | table                       | LanguageChanged
//   ---------------------------------+-----------------------------+---------------------------
//   good, other than the one shown   | replaced, and cached        | fires (one fade of texts)
//   good, the same as the one shown  | kept, and cached            | not again
//   failed, or without any row       | the one shown stays         | not again; one log line
//                                    |                             | says which table stays
// With nothing to show (no usable cache, no packaged table) the load goes on as described below.
// A good live load on a later language change replaces the table and the cache the same way.
//
// Concurrency: setting CurrentLanguage while a load runs subscribes the handler once more while
// the downloader drops the second request; the running load then calls the handler once per
// subscription (each call ends its own), so LanguageChanged fires once per request.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "game/plugins/sheet_downloader/Downloader.h"

namespace engine {
template <class T>
class TypeBuilder;
class World;
}  // namespace engine

namespace Vendra::Translations {

// The table's language ids; the store's own numbering beside the system-language numbers.
enum class ELanguageID : int32_t { None = 0, EN = 1, PL = 2, ES = 3, DE = 4, FR = 5, UK = 6 };

class I18n : public engine::Component {
public:
    using Table = Plugins::SheetDownloader::Downloader::Table;
    using DataSource = Plugins::SheetDownloader::Downloader::DataSource;

    static constexpr int kEnglish = 10;
    static constexpr int kPolish = 27;
    static constexpr int kSpanish = 34;
    static constexpr int kGerman = 15;
    static constexpr int kFrench = 14;
    static constexpr int kUkrainian = 38;
    // The languages the table has a column for, in column order.
    static constexpr int kLanguages[] = {kEnglish, kPolish, kSpanish, kGerman, kFrench, kUkrainian};

    static void RegisterType(engine::TypeBuilder<I18n>& type);

    // The store of the game `world` runs (the I18n on its Game's node); null when it has no Game.
    static I18n* Of(const engine::World& world);
    // The store of the game the component's world runs; null while the component is in no world.
    static I18n* Of(const engine::Component& component);

    DataSource TranslationsSource() const { return m_translationsSource; }
    void SetTranslationsSource(DataSource source) { m_translationsSource = source; }

    int CurrentLanguage() const { return m_currentLanguage; }
    // Normalises (a language of the table stays, everything else becomes 10), stores, saves under
    // "CurrentLanguage", tells the analytics upload (events carry it) and reloads the table — also
    // when the language did not change. Does not
    // fire LanguageChanged itself; the completed load does.
    void SetCurrentLanguage(int value);

    // The start-up choice: the stored language when there is one, else the device's.
    void LoadSelectedTranslations();
    // Starts loading the table from m_translationsSource through the first Downloader found on
    // this node or below it. Without one (a content error) it logs an error and goes on as after a
    // failed load, LanguageChanged included, so that nothing waits for a table for ever.
    void LoadLanguage();
    // Handler of the downloader's Downloaded event.
    void OnLanguageDownloaded(const Plugins::SheetDownloader::Downloader::DownloadResult& result);

    std::string GetTranslation(const std::string& keyId) const;
    std::string GetTranslation(const std::string& keyId, int language) const;
    // The null-aware form: null in gives null out; otherwise the text's address inside the table,
    // or keyId itself when the table has no text for it. Valid until the next table arrives.
    const std::string* GetTranslation(const std::string* keyId, int language) const;

    // A plural entry ("Key[n]", see PluralRules) in the current language: the form `count` takes,
    // with the count put in for "{n}". The key itself when the table has no text for it.
    std::string GetPluralTranslation(const std::string& keyId, long long count) const;

    static ELanguageID ConvertSystemLanguageToLocalLangID(int sysLang);
    // The table column of a language: 0 to 5, or -1 when it has none.
    static int ColumnOf(int sysLang);
    // A language of the table stays, every other number becomes 10.
    static int NormaliseLanguage(int sysLang);

    engine::Event<>& LanguageChanged() { return m_languageChanged; }
    const Table& Translations() const { return m_translations; }

private:
    // Logs the result, puts its table in place (see "Failed loads") and fires LanguageChanged.
    void Apply(const Plugins::SheetDownloader::Downloader::DownloadResult& result);
    // The live sheet's end of a load (see the table above).
    void ApplyLiveResult(const Plugins::SheetDownloader::Downloader::DownloadResult& result);
    // At a start with the live sheet: the cached live table, else the packaged one, in place now
    // and announced on the next frame.
    void ShowTableAtHand(const Plugins::SheetDownloader::Downloader& downloader);
    engine::Task<> AnnounceTableAtHand();
    static Table ReadPackagedTable(const Plugins::SheetDownloader::Downloader& downloader);
    static int LanguageColumns(const Plugins::SheetDownloader::Downloader& downloader);

    DataSource m_translationsSource = DataSource::Offline;  // set in content
    Table m_translations;
    engine::Ref<Plugins::SheetDownloader::Downloader> m_downloader;
    // One per request waiting for the downloader, oldest first.
    std::vector<engine::Connection> m_downloadSubscriptions;
    std::string m_CurrentLanguagePrefsKey = "CurrentLanguage";
    int m_currentLanguage = kEnglish;
    engine::Event<> m_languageChanged;
    // Which table stands in for the live one ("the packaged table", "the cached live table"),
    // empty when none does.
    std::string m_standIn;
    bool m_standInAnnounced = false;  // its LanguageChanged has fired (or is due next frame)
};

}  // namespace Vendra::Translations
