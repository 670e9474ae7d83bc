#pragma once
// Clock: an analogue clock face prop whose two hands show the device's local time (or the time
// content sets in m_StartMinutes, minutes after midnight: the story's time) when the view first
// runs and then keep turning with game time. The hands are content's nodes; each turns
// about its own z axis, clockwise on screen (negative degrees).
//
//   before frame 1  both hands to world rotation 0 (twelve); AddMinute once per minute of the
//                   day so far (hour x 60 + minute); m_Timer := the current second
//   every frame     m_Timer += frame time; each whole 60 s: AddMinute
//   AddMinute       minute hand -6 degrees; every 12th call also the hour hand -6 degrees
//
// The hour hand thus moves 30 degrees an hour in 6-degree steps. The clock is not synchronised
// with the device again. A long frame (the app back from the background) adds every whole minute
// it spans. Hand rotations are kept within one turn, so a clock left running for days draws the
// same as one just started at that time. No device service reads as midnight; a missing hand
// is skipped.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine

class Clock : public engine::Component {
public:
    static constexpr float kDegreesPerStep = -6.0f;
    static constexpr int kMinutesPerHourStep = 12;

    void AddMinute();

    // For code that builds a clock itself (tests, tools); content sets both hands.
    void SetHands(engine::Ref<engine::Node> minuteHand, engine::Ref<engine::Node> hourHand);
    float Timer() const { return m_Timer; }
    float MinutesCounter() const { return m_MinutesCounter; }

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<Clock>& type);

private:
    static void Turn(engine::Node* hand);

    engine::Ref<engine::Node> m_MinuteContainer;
    engine::Ref<engine::Node> m_HourContainer;
    float m_Timer = 0.0f;
    float m_MinutesCounter = 0.0f;
    int m_StartMinutes = -1;  // content; -1: the device's time
};
