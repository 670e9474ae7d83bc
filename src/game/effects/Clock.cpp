#include "game/effects/Clock.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace {

void ZeroWorldRotation(engine::Node* hand) {
    if (hand) {
        const engine::Node* parent = hand->Parent();
        hand->SetLocalRotation(parent ? -parent->WorldRotation() : 0.0f);
    }
}

}  // namespace

void Clock::SetHands(engine::Ref<engine::Node> minuteHand, engine::Ref<engine::Node> hourHand) {
    m_MinuteContainer = std::move(minuteHand);
    m_HourContainer = std::move(hourHand);
}

void Clock::Turn(engine::Node* hand) {
    if (hand) {
        hand->SetLocalRotation(std::fmod(hand->LocalRotation() + kDegreesPerStep, 360.0f));
    }
}

void Clock::AddMinute() {
    Turn(m_MinuteContainer.Get());
    m_MinutesCounter += 1.0f;
    if (m_MinutesCounter >= kMinutesPerHourStep) {
        m_MinutesCounter -= kMinutesPerHourStep;
        Turn(m_HourContainer.Get());
    }
}

void Clock::Start() {
    ZeroWorldRotation(m_MinuteContainer.Get());
    ZeroWorldRotation(m_HourContainer.Get());
    const auto& device = GetServices().platform.device;
    engine::LocalTime now = device ? device->LocalNow() : engine::LocalTime{};
    if (m_StartMinutes >= 0) {
        // The story's time ("ten to eight"), not the player's.
        now = engine::LocalTime{};
        now.hour = m_StartMinutes / 60;
        now.minute = m_StartMinutes % 60;
    }
    // A reading outside the day (a broken clock service) is held to it.
    const int minutes = std::clamp(now.hour * 60 + now.minute, 0, 24 * 60 - 1);
    for (int i = 0; i < minutes; ++i) {
        AddMinute();
    }
    m_Timer = static_cast<float>(std::clamp(now.second, 0, 59));
}

void Clock::Update() {
    const engine::World* world = GetWorld();
    if (!world) {
        return;
    }
    const float delta = world->GetTime().deltaTime;
    if (std::isfinite(delta) && delta > 0.0f) {
        m_Timer += delta;
    }
    while (m_Timer >= 60.0f) {
        m_Timer -= 60.0f;
        AddMinute();
    }
}

void Clock::RegisterType(engine::TypeBuilder<Clock>& type) {
    type.Field("m_MinuteContainer", &Clock::m_MinuteContainer)
        .Field("m_HourContainer", &Clock::m_HourContainer)
        .Field("m_StartMinutes", &Clock::m_StartMinutes)
        .Method("AddMinute", &Clock::AddMinute);
}

KQ_REGISTER_COMPONENT(Clock);
