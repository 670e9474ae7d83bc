#include "game/ui/CategoryProTips.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/pro_tips/ProTip.h"
#include "game/ui/ProTipListArgs.h"

namespace Vendra::UI {
namespace {

float ArgumentAsFloat(const engine::ListenerArgument& argument, float fallback) {
    if (const float* f = std::get_if<float>(&argument)) {
        return *f;
    }
    if (const int* i = std::get_if<int>(&argument)) {
        return static_cast<float>(*i);
    }
    return fallback;
}

engine::Tween FadeOf(engine::Text* text, float alpha, float duration) {
    return engine::Tween::ToAlpha(
        text, [text] { return text->GetColor(); },
        [text](const engine::Color& color) { text->SetColor(color); }, alpha, duration);
}

}  // namespace

float CategoryProTips::TipAlpha(int index, float closestDistance) {
    const float f = std::pow(0.9f, static_cast<float>(index));
    return engine::MathUtil::Clamp((125.0f * f - closestDistance) / (90.0f * f), 0.0f, 1.0f);
}

void CategoryProTips::SetAlpha(engine::Text& text, float alpha) {
    engine::Color color = text.GetColor();
    color.a = alpha;
    text.SetColor(color);
}

void CategoryProTips::UpdateProTips(const ProTips& proTips) {
    engine::World* world = GetWorld();
    const size_t count = std::max(proTips.size(), m_ProTipsInstances.size());
    for (size_t i = 0; i < count; ++i) {
        if (i < proTips.size()) {
            if (i >= m_ProTipsInstances.size()) {
                engine::Node* created =
                    world ? m_ProTipTemplate.Instantiate(*world, GetNode()) : nullptr;
                engine::Text* text = created ? created->GetComponent<engine::Text>() : nullptr;
                if (!text) {
                    engine::Log::Error("CategoryProTips on " + GetNode().Path() +
                                       ": the pro-tip template gives no text widget");
                    if (created) {
                        world->Destroy(*created);
                    }
                    break;
                }
                created->SetName("ProTip" + std::to_string(i));
                created->SetAsLastSibling();
                engine::Node* separator = m_BreakTemplate.Instantiate(*world, GetNode());
                if (separator) {
                    separator->SetName("_break");
                    separator->SetAsLastSibling();
                }
                m_ProTipsInstances.emplace_back(text);
                m_breakInstances.emplace_back(separator);
            }
            engine::Text* text = m_ProTipsInstances[i].Get();
            if (!text) {
                continue;
            }
            SetAlpha(*text, 0.0f);
            const Translations::ProTip* tip = proTips[i].Get();
            text->SetText(tip ? tip->TextValue : std::string());
            text->GetNode().SetActive(true);
        } else if (engine::Text* text = m_ProTipsInstances[i].Get()) {
            text->GetNode().SetActive(false);
        }
    }
    // A break shows only between two tips shown: none after the last, none after a hidden text.
    for (size_t i = 0; i < m_breakInstances.size(); ++i) {
        if (engine::Node* separator = m_breakInstances[i].Get()) {
            separator->SetActive(i + 1 < proTips.size());
        }
    }
    m_proTips = proTips;
}

void CategoryProTips::SetProTipsAlpha(float closestDistance, float multiplier) {
    for (size_t i = 0; i < m_ProTipsInstances.size(); ++i) {
        if (engine::Text* text = m_ProTipsInstances[i].Get()) {
            SetAlpha(*text, TipAlpha(static_cast<int>(i), closestDistance) * multiplier);
        }
    }
}

void CategoryProTips::ShowProTips() {
    m_Seq.Kill();
    engine::World* world = GetWorld();
    if (!world) {
        return;
    }
    m_Seq = world->Tweens().CreateSequence();
    m_Seq.SetLink(this);
    for (size_t i = 0; i < m_ProTipsInstances.size(); ++i) {
        if (engine::Text* text = m_ProTipsInstances[i].Get()) {
            m_Seq.Insert(m_ShowDelay + m_ShowNextDiff * static_cast<float>(i),
                         FadeOf(text, 1.0f, m_ChangeVisibleDuration));
        }
    }
}

void CategoryProTips::CancelShowProTips() {
    m_Seq.Kill();
    engine::World* world = GetWorld();
    if (!world) {
        return;
    }
    m_Seq = world->Tweens().CreateSequence();
    m_Seq.SetLink(this);
    for (const engine::Ref<engine::Text>& instance : m_ProTipsInstances) {
        if (engine::Text* text = instance.Get()) {
            m_Seq.Insert(0.0f, FadeOf(text, 0.0f, m_HideDuration));
        }
    }
    m_Seq.OnKill(engine::Bind(this, &CategoryProTips::ClearProTips));
}

void CategoryProTips::ClearProTips() {
    for (const engine::Ref<engine::Text>& instance : m_ProTipsInstances) {
        if (engine::Text* text = instance.Get()) {
            SetAlpha(*text, 0.0f);
        }
    }
}

void CategoryProTips::UpdateProTipsFromContent(
    const std::vector<engine::ListenerArgument>& arguments) {
    UpdateProTips(ProTipListArgs::FromArguments(arguments));
}

void CategoryProTips::SetProTipsAlphaFromContent(
    const std::vector<engine::ListenerArgument>& arguments) {
    if (arguments.size() < 2) {
        engine::Log::Error("CategoryProTips.SetProTipsAlpha needs a distance and a speed factor");
        return;
    }
    SetProTipsAlpha(ArgumentAsFloat(arguments[0], 0.0f), ArgumentAsFloat(arguments[1], 1.0f));
}

void CategoryProTips::RegisterType(engine::TypeBuilder<CategoryProTips>& type) {
    type.Field("m_ProTipTemplate", &CategoryProTips::m_ProTipTemplate)
        .Field("m_BreakTemplate", &CategoryProTips::m_BreakTemplate)
        .Field("m_HideDuration", &CategoryProTips::m_HideDuration)
        .Field("m_ChangeVisibleDuration", &CategoryProTips::m_ChangeVisibleDuration)
        .Field("m_ShowDelay", &CategoryProTips::m_ShowDelay)
        .Field("m_ShowNextDiff", &CategoryProTips::m_ShowNextDiff)
        .Method("UpdateProTips", &CategoryProTips::UpdateProTipsFromContent)
        .Method("SetProTipsAlpha", &CategoryProTips::SetProTipsAlphaFromContent)
        .Method("ShowProTips", &CategoryProTips::ShowProTips)
        .Method("CancelShowProTips", &CategoryProTips::CancelShowProTips);
}

KQ_REGISTER_COMPONENT(CategoryProTips);

}  // namespace Vendra::UI
