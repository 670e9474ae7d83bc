#pragma once
// PrettyCloud: a speech cloud whose image fades in to opaque white in 0.5 s. The hidden state
// keeps the image's red, green and blue and sets only its alpha to 0; the shown state is always
// opaque white, whatever colour was authored. The cloud owns its image's visibility, so a
// cross-fade of its view leaves that image alone. The image is the one on the element's own
// node, looked up once.
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/scenes/pretty_elements/BasePrettyElement.h"

namespace Vendra::UI::Scenes::PrettyElements {

class PrettyCloud : public BasePrettyElement {
public:
    static constexpr float kFadeTime = 0.5f;

    void Init() override;
    void Show(std::function<void()> callback) override;
    void InstantComplete() override;
    void ResetElement() override;

    static void RegisterType(engine::TypeBuilder<PrettyCloud>& type);

private:
    engine::Image* CloudImage();

    engine::Ref<engine::Image> m_image;
    bool m_imageLookedUp = false;
};

}  // namespace Vendra::UI::Scenes::PrettyElements
