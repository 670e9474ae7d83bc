#pragma once
// StackRowsByFit: stacks the rows of a page's column from its top, each as tall as its row
// component's FitHeight() says and `gap` apart, so a larger text size moves the rows down instead
// of cutting them. The accessibility and the controls pages call it whenever their rows may have
// grown; children without a `Row` are left where they are.
#include "engine/scene/Node.h"

namespace Vendra::UI {

template <class Row>
void StackRowsByFit(engine::Node& column, float gap) {
    float top = 0.0f;
    for (size_t i = 0; i < column.ChildCount(); ++i) {
        engine::Node& rowNode = *column.Child(i);
        const auto* row = rowNode.GetComponent<Row>();
        if (!row) {
            continue;
        }
        const float height = row->FitHeight();
        rowNode.SetAnchoredPosition({rowNode.AnchoredPosition().x, -top});
        rowNode.SetSizeDelta({rowNode.SizeDelta().x, height});
        top += height + gap;
    }
}

}  // namespace Vendra::UI
