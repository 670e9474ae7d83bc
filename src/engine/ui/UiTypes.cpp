#include "engine/ui/UiTypes.h"

#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// Naming T::RegisterType keeps T's object file (and its static registration) in the link; the
// explicit registration is only for a link in which that still did not happen.
template <class T>
void Ensure(const char* name) {
    TypeRegistry& registry = TypeRegistry::Instance();
    if (!registry.Find<T>()) {
        registry.Register<T>(name);
    }
}

}  // namespace

void UiTypes::EnsureRegistered() {
    Ensure<Canvas>("Canvas");
    Ensure<CanvasScaler>("CanvasScaler");
    Ensure<CanvasGroup>("CanvasGroup");
    Ensure<RectMask2D>("RectMask2D");
    Ensure<Graphic>("Graphic");
    Ensure<Image>("Image");
    Ensure<Text>("Text");
    Ensure<Selectable>("Selectable");
    Ensure<Button>("Button");
    Ensure<Slider>("Slider");
    Ensure<ScrollRect>("ScrollRect");
    Ensure<LayoutElement>("LayoutElement");
    Ensure<VerticalLayoutGroup>("VerticalLayoutGroup");
    Ensure<ContentSizeFitter>("ContentSizeFitter");
    Ensure<Animator>("Animator");
}

}  // namespace engine
