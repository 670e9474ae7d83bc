#pragma once
// PrettyPopUpText: a pop-up whose graphics grow from nothing to 110 % in 0.5 s and settle at
// 100 % in 0.2 s more, all together. The graphics are every image and text widget on the
// element's node and below it that is active when they are first needed; the list is kept.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/scenes/pretty_elements/BasePrettyElement.h"

namespace Vendra::UI::Scenes::PrettyElements {

class PrettyPopUpText : public BasePrettyElement {
public:
    static constexpr float kGrowTime = 0.5f;
    static constexpr float kSettleTime = 0.2f;
    static constexpr float kOvershootScale = 1.1f;

    void Init() override;
    void Show(std::function<void()> callback) override;
    void InstantComplete() override;
    void ResetElement() override;

    static void RegisterType(engine::TypeBuilder<PrettyPopUpText>& type);

private:
    const std::vector<engine::Ref<engine::Graphic>>& ContentGfx();
    void SetScaleOfAll(float scale);

    std::vector<engine::Ref<engine::Graphic>> m_ContentGfx;
    bool m_contentGathered = false;
};

}  // namespace Vendra::UI::Scenes::PrettyElements
