#include "game/ui/UIYourData.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/OtlpExporter.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsConsent.h"
#include "game/analytics/RecordedEvents.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/core/MyInput.h"
#include "game/translations/I18n.h"

namespace Vendra::UI {
namespace {

using AnalyticsStuff::AnalyticsConsent;
using AnalyticsStuff::RecordedEvents;

void PlayClick() {
    Game* game = Game::Instance();
    if (Audios::Audio* audio = game ? game->Audio() : nullptr) {
        audio->PlayClick();
    }
}

std::string Translate(const engine::Component& at, const std::string& key) {
    const Translations::I18n* i18n = Translations::I18n::Of(at);
    return i18n ? i18n->GetTranslation(key) : std::string();
}

std::string TranslateCount(const engine::Component& at, const std::string& key, long long count) {
    const Translations::I18n* i18n = Translations::I18n::Of(at);
    return i18n ? i18n->GetPluralTranslation(key, count) : std::to_string(count);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

}  // namespace

void UIYourData::Start() {
    GetNode().SetActive(false);
}

std::string UIYourData::DataFolder() const {
    const auto& files = GetServices().platform.files;
    return files ? files->DataFolder() : std::string();
}

void UIYourData::Open() {
    PlayClick();
    SetActive(m_deleteConfirm, false);
    m_status.clear();
    SetText(m_statusText, "");
    GetNode().SetActive(true);
    Refresh();
    MyInput::SetActiveEscapeAction(engine::Bind(this, &UIYourData::Hide));
}

void UIYourData::Hide() {
    GetNode().SetActive(false);
}

void UIYourData::Close() {
    PlayClick();
    if (GetNode().ActiveSelf()) {
        MyInput::SkipTopAction();
    }
    GetNode().SetActive(false);
}

void UIYourData::Refresh() {
    const RecordedEvents events = RecordedEvents::Read(RecordedEvents::InDataFolder(DataFolder()));
    std::string counts;
    for (const auto& [name, count] : events.Counts()) {
        counts += name + "  " + TranslateCount(*this, "YourData_Times[n]", count) + "\n";
    }
    if (!counts.empty()) {
        counts =
            TranslateCount(*this, "YourData_Total[n]", static_cast<long long>(events.Total())) +
            "\n" + counts;
    }
    SetText(m_countsText, counts.empty() ? Translate(*this, "YourData_Nothing") : counts);
    // The newest kShownLatest, oldest first; one line an event, with no empty line after the
    // last: that would be one line more than the column has room for.
    const auto& latest = events.Latest();
    std::string shown;
    for (size_t i = latest.size() > kShownLatest ? latest.size() - kShownLatest : 0;
         i < latest.size(); ++i) {
        shown += (shown.empty() ? "" : "\n") + RecordedEvents::Describe(latest[i]);
    }
    SetText(m_latest, shown);
    ShowUploadState();
}

void UIYourData::ShowUploadState() {
    const bool configured = AnalyticsConsent::UploadConfigured(GetServices().platform);
    const bool allowed = AnalyticsConsent::Answer(GetServices().platform) == true;
    SetActive(m_uploadRow, configured);
    SetActive(m_noUploadNote, !configured);
    SetActive(m_uploadOn, allowed);
    SetActive(m_uploadOff, !allowed);
}

void UIYourData::SetStatus(const std::string& key, const std::string& detail) {
    m_status = Translate(*this, key) + (detail.empty() ? "" : "\n" + detail);
    SetText(m_statusText, m_status);
}

void UIYourData::ToggleUpload() {
    PlayClick();
    AnalyticsConsent::SetAnswer(GetServices().platform,
                                AnalyticsConsent::Answer(GetServices().platform) != true);
    ShowUploadState();
}

void UIYourData::Export() {
    PlayClick();
    const std::string folder = DataFolder();
    const std::string path = RecordedEvents::ExportPath(folder);
    if (RecordedEvents::Export(RecordedEvents::InDataFolder(folder), path)) {
        engine::Log::Info("Your data: exported to " + path);
        SetStatus("YourData_Exported", path);
    } else {
        engine::Log::Error("Your data: cannot write " + path);
        SetStatus("YourData_ExportFailed");
    }
}

void UIYourData::DeleteEverything() {
    PlayClick();
    SetActive(m_deleteConfirm, false);
    const std::string folder = DataFolder();
    const bool gone = RecordedEvents::Delete(RecordedEvents::InDataFolder(folder),
                                             RecordedEvents::ExportPath(folder));
    if (const auto& upload = GetServices().platform.analyticsUpload) {
        upload->DeleteQueue();
    }
    engine::Log::Info(std::string("Your data: recorded events deleted") +
                      (gone ? "" : ", but a file could not be removed"));
    Refresh();
    SetStatus(gone ? "YourData_Deleted" : "YourData_DeleteFailed");
}

void UIYourData::RegisterType(engine::TypeBuilder<UIYourData>& type) {
    type.Field("m_countsText", &UIYourData::m_countsText)
        .Field("m_latest", &UIYourData::m_latest)
        .Field("m_statusText", &UIYourData::m_statusText)
        .Field("m_uploadRow", &UIYourData::m_uploadRow)
        .Field("m_uploadOn", &UIYourData::m_uploadOn)
        .Field("m_uploadOff", &UIYourData::m_uploadOff)
        .Field("m_noUploadNote", &UIYourData::m_noUploadNote)
        .Field("m_deleteConfirm", &UIYourData::m_deleteConfirm)
        .Method("Open", &UIYourData::Open)
        .Method("Close", &UIYourData::Close)
        .Method("ToggleUpload", &UIYourData::ToggleUpload)
        .Method("Export", &UIYourData::Export)
        .Method("DeleteEverything", &UIYourData::DeleteEverything);
}

KQ_REGISTER_COMPONENT(UIYourData);

}  // namespace Vendra::UI
