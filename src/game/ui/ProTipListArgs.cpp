#include "game/ui/ProTipListArgs.h"

#include <utility>
#include <variant>

#include "engine/core/Object.h"
#include "game/pro_tips/ProTip.h"

namespace Vendra::UI {

engine::Connection ProTipListArgs::AddListener(Listener listener) {
    return m_runtime.Add(std::move(listener));
}

void ProTipListArgs::Invoke(const ProTips& proTips) {
    if (!PersistentListeners().empty()) {
        InvokePersistent(ToArguments(proTips));
    }
    m_runtime.Invoke(proTips);
}

std::vector<engine::ListenerArgument> ProTipListArgs::ToArguments(const ProTips& proTips) {
    std::vector<engine::ListenerArgument> arguments;
    arguments.reserve(proTips.size());
    for (const engine::Ref<Translations::ProTip>& tip : proTips) {
        arguments.emplace_back(engine::Ref<engine::Object>(tip));
    }
    return arguments;
}

ProTipListArgs::ProTips ProTipListArgs::FromArguments(
    const std::vector<engine::ListenerArgument>& arguments) {
    ProTips tips;
    for (const engine::ListenerArgument& argument : arguments) {
        const auto* object = std::get_if<engine::Ref<engine::Object>>(&argument);
        if (!object) {
            continue;
        }
        if (auto* tip = dynamic_cast<Translations::ProTip*>(object->Get())) {
            tips.emplace_back(tip);
        }
    }
    return tips;
}

}  // namespace Vendra::UI
