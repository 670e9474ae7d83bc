#pragma once
// Bind(object, &T::Method, bound...): a callback that calls the method on the object while the
// object lives and does nothing once it has been destroyed. It holds a Ref<T>, so the guard is
// written once here instead of in every lambda handed to an event, a listener list, a tween, a
// task or a menu callback.
//
//   m_clicked = button.OnClick().AddListener(engine::Bind(this, &Panel::Close));
//   sequence.OnKill(engine::Bind(this, &Card::Reset));
//   loader.Load(engine::Bind(this, &Scenes::OnLoaded, owner));  // owner first, then the call's
//
// The arguments bound here come first, then the arguments of the call. The method's result, if
// any, is dropped: a callback of a dead object has nothing to return.
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T, class Method, class... Bound>
requires std::is_base_of_v<Object, T> && std::is_member_function_pointer_v<Method>
auto Bind(T* object, Method method, Bound... bound) {
    return [target = Ref<T>(object), method, ... bound = std::move(bound)](auto&&... args) {
        if (T* live = target.Get()) {
            (live->*method)(bound..., std::forward<decltype(args)>(args)...);
        }
    };
}

}  // namespace engine
