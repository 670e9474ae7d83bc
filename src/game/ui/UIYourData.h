#pragma once
// UIYourData: the settings' "Your data" page. It shows what the game has recorded about the
// player (how often each event was recorded, the latest kShownLatest events), whether the game may
// upload its analytics to the studio (a toggle, shown only when a collector is configured), and
// offers to export everything to a JSON-lines file beside the screenshot or to delete it all.
//
// Who calls it: the settings panel's "Your data" button (Open, bound in content), the page's own
// buttons (bound in content), the back key (Close, pushed by Open).
//
//   control        | does
//   ---------------+-----------------------------------------------------------------------------
//   upload toggle  | flips "AnalyticsUploadConsent"; turning it off empties the upload queue
//   Export         | writes RecordedEvents::ExportPath and says where
//   Delete         | asks first (content); DeleteEverything removes both local files, the export,
//                  | the upload queue, and starts a new installation id
//   Close / back   | hides the page; the settings panel below it stays open
//
// The page reads the files when it opens and after each change (main thread, see RecordedEvents).
#include <cstddef>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class UIYourData : public engine::Component {
public:
    // As many of the latest events as the page's column holds at the readable text size.
    static constexpr size_t kShownLatest = 12;

    void Open();
    // Pops the page's back action, then hides it.
    void Close();
    void ToggleUpload();
    void Export();
    void DeleteEverything();
    // Reads the files again and shows what they hold.
    void Refresh();

    // What the status line says (tests read it).
    const std::string& Status() const { return m_status; }

    void Start() override;

    static void RegisterType(engine::TypeBuilder<UIYourData>& type);

private:
    // The back key's step: the entry is already off the stack.
    void Hide();
    void SetStatus(const std::string& key, const std::string& detail = {});
    void ShowUploadState();
    std::string DataFolder() const;

    engine::Ref<engine::Text> m_countsText;     // content
    engine::Ref<engine::Text> m_latest;         // content: the latest events, oldest first
    engine::Ref<engine::Text> m_statusText;     // content
    engine::Ref<engine::Node> m_uploadRow;      // content: the toggle, when a collector is set
    engine::Ref<engine::Node> m_uploadOn;       // content: the toggle's "on" label
    engine::Ref<engine::Node> m_uploadOff;      // content: the toggle's "off" label
    engine::Ref<engine::Node> m_noUploadNote;   // content: shown when no collector is set
    engine::Ref<engine::Node> m_deleteConfirm;  // content
    std::string m_status;
};

}  // namespace Vendra::UI
