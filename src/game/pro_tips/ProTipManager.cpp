#include "game/pro_tips/ProTipManager.h"

#include <memory>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "game/pro_tips/ProTip.h"
#include "game/pro_tips/TranslatedProTip.h"

namespace Vendra::Translations {

ProTip& ProTipManager::CreateProTip() {
    auto node = std::make_unique<engine::Node>("ProTip" + std::to_string(ProTips.size()));
    ProTip& tip = node->AddComponent<ProTip>();
    tip.Init();
    node->AddComponent<TranslatedProTip>();
    GetNode().AddChild(std::move(node));
    return tip;
}

std::vector<engine::Ref<ProTip>> ProTipManager::GetProTipsByCategory(
    Data::ECategoryMenu category) const {
    std::vector<engine::Ref<ProTip>> result;
    for (const auto& tip : ProTips) {
        if (tip && tip->Category == category) {
            result.push_back(tip);
        }
    }
    return result;
}

void ProTipManager::Start() {
    for (ProTip* tip : GetComponentsInChildren<ProTip>()) {
        ProTips.emplace_back(tip);
    }
}

KQ_REGISTER_COMPONENT(ProTipManager);

}  // namespace Vendra::Translations
