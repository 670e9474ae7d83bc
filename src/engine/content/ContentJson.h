#pragma once
// ContentJson: the JSON value type of every content file (scenes, templates, bundles). Ordered, so
// that files written by the tools keep their keys where authors expect them (name first, children
// last) and a file read and written again keeps its shape.
#include <nlohmann/json.hpp>

namespace engine {

using ContentJson = nlohmann::ordered_json;

}  // namespace engine
