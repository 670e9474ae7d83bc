#pragma once
// ColorToHex: the "#RRGGBBAA" form of a colour that the text reveal writes into its colour markup.
// Each channel is clamped to [0, 1] (NaN reads as 0), scaled to 0..255 and rounded to the nearest
// integer with halves going to the even neighbour, so half-transparent black is "#00000080".
// Called by PrettyText on every update of its reveal. ColorAsHexReads gives the colour that form
// stands for, so a reveal painted with colour spans shows exactly what its markup would.
#include <string>

#include "engine/math/Color.h"

namespace Vendra::UI::Scenes::PrettyElements {

std::string ColorToHex(engine::Color color);
engine::Color ColorAsHexReads(engine::Color color);

}  // namespace Vendra::UI::Scenes::PrettyElements
