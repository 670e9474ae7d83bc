#pragma once
// UiEffects: the switches of the UI's small responses, all on by default. The accessibility
// options (reduced motion, high contrast) turn some off; the code that makes each effect reads
// its switch at the moment it makes it, so a change shows from the next frame on:
//
//   switch        | read by                     | when off
//   --------------+-----------------------------+-----------------------------------------------
//   hoverLift     | Selectable (hover state)    | a control under the pointer stays as it is
//   pressDeepen   | Selectable (pressed state)  | a held control shows its ColorBlock's pressed
//                 |                             | tint as it is, not deepened in its own colours
//   wordFade      | PrettyText (the reveal)     | each word appears whole at the start of its time
//   handPointer   | the app's cursor            | the pointer stays an arrow over controls
//
// One set for the process: the UI has one player and one screen.
namespace engine {

struct UiEffects {
    bool hoverLift = true;
    bool pressDeepen = true;
    bool wordFade = true;
    bool handPointer = true;

    static UiEffects& Shared() {
        static UiEffects effects;
        return effects;
    }
};

}  // namespace engine
