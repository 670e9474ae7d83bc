#include "MainSceneMerger.h"

namespace kq_content {
namespace {

using engine::ContentJson;

struct MergeState {
    const ContentJson& fragment;
    int registries = 0;
    int tipLists = 0;
    std::string error;
};

std::string IncludeOf(const ContentJson& node) {
    if (node.is_object() && node.size() == 1 && node.contains("include") &&
        node["include"].is_string()) {
        return node["include"].get<std::string>();
    }
    return {};
}

void MergeChildren(ContentJson& node, const std::string& path, bool isRoot, MergeState& state) {
    if (!node.is_object() || !node.contains("children") || !node["children"].is_array()) {
        return;
    }
    ContentJson merged = ContentJson::array();
    const ContentJson& children = node["children"];
    for (size_t i = 0; i < children.size(); ++i) {
        const std::string at = path + "/children/" + std::to_string(i);
        const std::string include = IncludeOf(children[i]);
        if (include == "registry") {
            if (!isRoot) {
                state.error = at +
                              ": the registry goes directly below the root (its references "
                              "start there)";
                return;
            }
            ++state.registries;
            merged.push_back(state.fragment["registry"]);
        } else if (include == "proTips") {
            ++state.tipLists;
            for (const ContentJson& tip : state.fragment["proTips"]) {
                merged.push_back(tip);
            }
        } else if (!include.empty()) {
            state.error = at + ": unknown include \"" + include + "\" (registry or proTips)";
            return;
        } else {
            ContentJson child = children[i];
            MergeChildren(child, at, false, state);
            if (!state.error.empty()) {
                return;
            }
            merged.push_back(std::move(child));
        }
    }
    node["children"] = std::move(merged);
}

}  // namespace

bool MainSceneMerger::Merge(ContentJson& mainScene, const ContentJson& fragment,
                            std::string& error) {
    MergeState state{fragment, 0, 0, {}};
    ContentJson merged = mainScene;
    MergeChildren(merged, "/root", true, state);
    if (state.error.empty() && (state.registries != 1 || state.tipLists != 1)) {
        state.error =
            "/root: the main scene needs exactly one {\"include\": \"registry\"} and one "
            "{\"include\": \"proTips\"}";
    }
    if (!state.error.empty()) {
        error = state.error;
        return false;
    }
    mainScene = std::move(merged);
    return true;
}

}  // namespace kq_content
