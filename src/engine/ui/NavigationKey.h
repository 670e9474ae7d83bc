#pragma once
// NavigationKey: the keys that drive menus without a mouse. The app maps its keyboard (Tab,
// Shift+Tab, the arrows, Enter and Space) onto these and hands them to the event system.
namespace engine {

enum class NavigationKey { Next, Previous, Up, Down, Left, Right, Submit };

}  // namespace engine
