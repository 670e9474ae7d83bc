#include "engine/platform/GamepadInput.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kPush = 16384;    // half of the stick's range
constexpr int kRelease = 8192;  // a quarter: the stick is back near its centre

}  // namespace

GamepadInput::GamepadInput() : m_available(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    if (!m_available) {
        Log::Warning(std::string("Gamepad: no game controller support: ") + SDL_GetError());
    }
}

GamepadInput::~GamepadInput() {
    m_pads.clear();
    if (m_available) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

GamepadInput::Pad* GamepadInput::Find(SDL_JoystickID id) {
    for (Pad& pad : m_pads) {
        if (pad.id == id) {
            return &pad;
        }
    }
    return nullptr;
}

void GamepadInput::Open(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || Find(id)) {
        return;
    }
    Pad pad;
    pad.id = id;
    pad.controller.reset(SDL_GameControllerOpen(deviceIndex));
    if (!pad.controller) {
        Log::Warning(std::string("Gamepad: cannot open a controller: ") + SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(pad.controller.get());
    Log::Info(std::string("Gamepad: connected ") + (name ? name : "a controller"));
    m_pads.push_back(std::move(pad));
}

std::optional<SDL_GameControllerButton> GamepadInput::Stick(Pad& pad, SDL_GameControllerAxis axis,
                                                            Sint16 value) {
    int& pushed = axis == SDL_CONTROLLER_AXIS_LEFTX ? pad.pushedX : pad.pushedY;
    const int magnitude = value < 0 ? -static_cast<int>(value) : value;
    if (magnitude < kRelease) {
        pushed = 0;
        return std::nullopt;
    }
    if (magnitude < kPush || pushed != 0) {
        return std::nullopt;
    }
    pushed = value < 0 ? -1 : 1;
    // SDL's y axis grows downwards, as the screen's does.
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        return pushed < 0 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    }
    return pushed < 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN;
}

std::optional<SDL_GameControllerButton> GamepadInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(event.cdevice.which);
            return std::nullopt;
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto gone = std::remove_if(m_pads.begin(), m_pads.end(), [&](const Pad& pad) {
                return pad.id == event.cdevice.which;
            });
            if (gone != m_pads.end()) {
                Log::Info("Gamepad: disconnected");
                m_pads.erase(gone, m_pads.end());
            }
            return std::nullopt;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            if (Find(event.cbutton.which)) {
                return static_cast<SDL_GameControllerButton>(event.cbutton.button);
            }
            return std::nullopt;
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = Find(event.caxis.which);
            const auto axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
            if (pad && (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY)) {
                return Stick(*pad, axis, event.caxis.value);
            }
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace engine
