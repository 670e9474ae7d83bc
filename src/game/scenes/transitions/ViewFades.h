#pragma once
// ViewFades: the fades the view changes share (AlphaTransition's cross-fade, the slides' figures).
//
//   FadeIn   makes the view's graphics transparent and fades them in over [start, start +
//            duration] of the change. Images of clouds and texts written word by word play their
//            own entrance, so they are left alone, and so are graphics other than images and
//            texts.
//   FadeOut  fades every graphic of the view out over [0, duration], in a nested sequence of its
//            own that lasts the whole change and whose kill handler puts each alpha back to 1
//            once the change ends (played out or killed), as the view, hidden by then, is shown
//            again later.
//
// With Part::Figures, the view's backdrop is left out: a picture on the view's own node or on a
// direct child stretched over the whole view. The slides move the backdrop and fade only what
// stands in front of it, so that a character in both views never shows twice while the
// backdrops slide past each other.
//
// Graphics under inactive nodes are left alone. Who calls it: AlphaTransition, BaseTransition.
#include "engine/tween/SequenceHandle.h"

namespace engine {
class Graphic;
class Node;
}  // namespace engine

namespace Vendra::UI::Scenes::Transitions {

class ViewFades {
public:
    enum class Part { All, Figures };

    static void FadeIn(engine::Node& view, Part part, engine::SequenceHandle& seq, float start,
                       float duration);
    // `changeTime` is the whole change's length, which the nested sequence lasts (at least
    // `duration`), so the alphas come back only once the view has gone.
    static void FadeOut(engine::Node& view, Part part, engine::SequenceHandle& seq, float duration,
                        float changeTime);

private:
    static bool IsBackdrop(const engine::Node& view, const engine::Graphic& graphic);
};

}  // namespace Vendra::UI::Scenes::Transitions
