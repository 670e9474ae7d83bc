#include "game/ui/ProTipListArgs.h"

#include <utility>
#include <variant>

#include "engine/core/Object.h"
#include "game/pro_tips/ProTip.h"

namespace Vendra::UI {

ProTipListArgs::ListenerId ProTipListArgs::AddListener(Listener listener) {
    const ListenerId id = m_nextId++;
    m_runtime.push_back({id, std::move(listener)});
    return id;
}

void ProTipListArgs::RemoveListener(ListenerId id) {
    std::erase_if(m_runtime, [id](const Runtime& r) { return r.id == id; });
}

void ProTipListArgs::Invoke(const ProTips& proTips) {
    if (!PersistentListeners().empty()) {
        InvokePersistent(ToArguments(proTips));
    }
    const std::vector<Runtime> snapshot = m_runtime;
    for (const Runtime& runtime : snapshot) {
        runtime.listener(proTips);
    }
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
