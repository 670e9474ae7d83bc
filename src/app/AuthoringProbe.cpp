/*
 * Layers the reload count and the error text onto the wrapped probe's state, an empty error
 * becoming a JSON null.
 */
#include "app/AuthoringProbe.h"

#include "app/LiveReload.h"

namespace app {

void AuthoringProbe::FillState(nlohmann::ordered_json& state) {
    m_game->FillState(state);
    state["contentReloads"] = m_reload.Reloads();
    const std::string error = m_reload.ErrorMessage();
    state["contentError"] =
        error.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(error);
}

}  // namespace app
