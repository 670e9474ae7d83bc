#include "game/ui/CardProTip.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Vendra::UI {

void CardProTip::Init(Data::LevelOwner* /*level*/, const std::string& proTip) {
    if (!ProTipValue) {
        engine::Log::Error("CardProTip: no ProTipValue text on " + GetNode().Path());
        return;
    }
    std::string oneLine = proTip;
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    ProTipValue->SetText(std::move(oneLine));
}

void CardProTip::Start() {
    GetNode().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void CardProTip::RegisterType(engine::TypeBuilder<CardProTip>& type) {
    type.Field("ProTipValue", &CardProTip::ProTipValue);
}

KQ_REGISTER_COMPONENT(CardProTip);

}  // namespace Vendra::UI
