#pragma once
// SpokenName: the name the narrator gives a control that shows no words of its own (an icon
// button: settings, back, sound, music). Set in content: m_key, a translation key. ControlSpeech
// reads it.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::UI {

class SpokenName : public engine::Component {
public:
    const std::string& Key() const { return m_key; }
    void SetKey(std::string key) { m_key = std::move(key); }

    static void RegisterType(engine::TypeBuilder<SpokenName>& type);

private:
    std::string m_key;  // content
};

}  // namespace Vendra::UI
