#include "engine/events/ListenerList.h"

namespace engine {

bool ListenerListBase::Calls(const std::string& typeName, const std::string& methodName,
                             const std::string* argumentText) const {
    for (const auto& listener : m_persistent) {
        if (listener.typeName != typeName || listener.methodName != methodName) {
            continue;
        }
        if (!argumentText) {
            return true;
        }
        if (!listener.staticArguments.empty() &&
            ListenerArgumentText(listener.staticArguments.front()) == *argumentText) {
            return true;
        }
    }
    return false;
}

void ListenerListBase::InvokePersistent(const std::vector<ListenerArgument>& eventArguments) const {
    const std::vector<PersistentListener> snapshot = m_persistent;
    for (const auto& listener : snapshot) {
        Object* target = listener.target.Get();
        if (!target || !listener.invoke) {
            continue;
        }
        listener.invoke(*target, listener.passEventArguments ? eventArguments : listener.staticArguments);
    }
}

}  // namespace engine
