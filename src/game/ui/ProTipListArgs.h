#pragma once
// ProTipListArgs: a listener list whose listeners take one list of pro tips. The scene list fires
// its ProTipsUpdated through one with the focused scene's tips.
//
// Listeners bound in content with "passEventArguments" receive the tips as an argument list of
// object references, one per tip, in order (the pro-tip column's UpdateProTips reads them back);
// listeners added by code receive the list itself.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/events/HandlerList.h"
#include "engine/events/ListenerArgument.h"
#include "engine/events/ListenerList.h"

namespace Vendra::Translations {
class ProTip;
}

namespace Vendra::UI {

class ProTipListArgs : public engine::ListenerListBase {
public:
    using ProTips = std::vector<engine::Ref<Translations::ProTip>>;
    using Listener = std::function<void(const ProTips&)>;

    // Runtime listeners run after the content-bound ones, as ListenerList's do.
    engine::Connection AddListener(Listener listener);

    void Invoke(const ProTips& proTips);

    // The event's tips as content listeners receive them, and back.
    static std::vector<engine::ListenerArgument> ToArguments(const ProTips& proTips);
    static ProTips FromArguments(const std::vector<engine::ListenerArgument>& arguments);

private:
    engine::HandlerList<const ProTips&> m_runtime;
};

}  // namespace Vendra::UI
