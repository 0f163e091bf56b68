#include <cmath>

#include "engine/animation/Tween.h"
#include "engine/core/Strings.h"
#include "framework/foundation/random/nvRandom.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/ui/effects/nvFlyEffect.h"
#include "game/events/common/center/nvUIEventCenterCommon.Machine.h"
#include "game/events/common/nvUIEventMain.h"

void nvUIEventCenterCommon::EarnWhereItems(std::string_view actionKey, Vec2 position, bool keep) {
    State& s = *m_state;
    for (const auto& [name, definition] : s.Examined) {
        if (!definition->IsPlay()) continue;
        const int earned = definition->WhereEarnNum(actionKey);
        if (earned <= 0) continue;
        if (keep) {
            definition->xEventData->Add(EventKey::KeptItems, earned);
            continue;
        }
        s.EarnRecord = {.Item = definition->GetItem(), .Num = earned, .Position = position};
        SendAction(name, nvUIEventAction::EarnEventItem, s.EarnRecord);
        definition->xEventData->Add(EventKey::Item, earned);
    }
}

nvUIEventCenterCommon::Items nvUIEventCenterCommon::GetKeepItems() const {
    Items kept;
    for (const auto& [name, definition] : m_state->Examined) {
        const int count = definition->IsPlay() ? definition->GetKeepEventItemNum() : 0;
        if (count >= 1) kept.push_back(nvItem::Make(definition->GetItem(), count));
    }
    return kept;
}

std::vector<nvUIEvent*> nvUIEventCenterCommon::EarnKeepEventItems() const {
    std::vector<nvUIEvent*> kept;
    for (const auto& [name, definition] : m_state->Examined) {
        if (definition->IsKeepEventItem()) kept.push_back(definition);
    }
    return kept;
}

void nvUIEventCenterCommon::EarnEventItem(Text id, int count, Vec2 position) {
    if (count < 1 || id.empty()) return;
    const std::string event = GetEventNameByItem(id);
    if (event.empty()) return;
    nvUIEvent* definition = GetEvent(event);
    if (!definition || !definition->IsPlay()) return;
    m_state->EarnRecord = {.Item = id, .Num = count, .Position = position};
    SendAction(event, nvUIEventAction::EarnEventItem, m_state->EarnRecord);
    definition->xEventData->Add(EventKey::Item, count);
}

nvUIEventCenterCommon::Items nvUIEventCenterCommon::GetExpectedItems(
    Text actionKey, const std::optional<std::set<std::string>>& onlyEvents) const {
    Items expected;
    for (const auto& [name, definition] : m_state->Examined) {
        if (!definition->IsPlay() || (onlyEvents && !onlyEvents->contains(definition->xID.AsString()))) continue;
        definition->GetWhereProbItems(actionKey, expected);
        const int count = static_cast<int>(std::trunc(definition->GetWhereItemNum(actionKey)));
        if (count >= 1) expected.push_back(nvItem::Make(definition->GetItem(), count));
    }
    return expected;
}

std::optional<std::string> nvUIEventCenterCommon::GetPlayEventSign() const {
    if (m_state->Examined.empty()) return std::nullopt;
    const int64_t now = nvDateTime::GetUnixTimeStamp();
    std::vector<std::string> runs;
    for (const auto& [name, definition] : m_state->Examined) {
        if (!definition->IsPlay()) continue;
        const int64_t timer = definition->GetTimer();
        if (timer > 0 && now >= timer) continue;
        runs.push_back(definition->xID.AsString() + ":" + std::to_string(timer));
    }
    std::ranges::sort(runs);
    return Strings::Join(",", runs);
}

void nvUIEventCenterCommon::AddEventItem(const nvItemPtr& item, bool notify) {
    int count = 0;
    if (nvUIEventMain* main = FindEventMainByItem(item, count)) main->AddItem(count, notify);
}

void nvUIEventCenterCommon::BuyEventItem(const nvItemPtr& item, bool notify) {
    int count = 0;
    if (nvUIEventMain* main = FindEventMainByItem(item, count)) main->BuyItem(count, notify);
}

nvUIEventMain* nvUIEventCenterCommon::FindEventMainByItem(const nvItemPtr& item, int& count) {
    count = 0;
    if (!item || item->xID.AsString().empty()) return nullptr;
    const std::string event = GetEventNameByItem(item->xID.AsString());
    if (event.empty()) return nullptr;
    count = item->xNum.AsInt();
    return GetEventMain(event);
}

// ---- Flights

namespace {

/// A point at most `reach` units away, in a random direction.
Vec2 Scatter() {
    const float x = nvRandom::Rand(0.3f, 0.8f), y = nvRandom::Rand(0.3f, 0.8f);
    const float angle = nvRandom::Rand(0.0f, 360.0f) * static_cast<float>(M_PI) / 180;
    return {x * std::cos(angle) - y * std::sin(angle), x * std::sin(angle) + y * std::cos(angle)};
}

}  // namespace

void nvUIEventCenterCommon::SetFlyEarnEventItems(const nvUIEventEarnItem& earned, Node* target, Action done,
                                                 FlySettings settings, Text sound) {
    State& s = *m_state;
    if (!s.FlyPoolReady && m_settings.EarnedItemFlyPerfab && m_settings.EarnedItemFlyEffectGroup) {
        s.FlyPool.init(m_settings.EarnedItemFlyEffectGroup, {}, m_settings.EarnedItemFlyPerfab);
        s.FlyPoolReady = true;
    }
    const Ref<Node> goal(target);
    const SpritePtr sprite = GetCommonSprite(earned.Item);
    const FlySettings flight = settings ? settings : m_settings.CommonFlyEffect;
    const Ref<nvUIEventCenterCommon> center(this);
    const auto land = [center, done, sound = std::string(sound)] {
        if (!center) return;
        if (!sound.empty()) center->PlayCommonSound(sound);
        if (done) done();
    };
    for (int i = 0; i < earned.Num; ++i) {
        const Ref<Node> icon =
            s.FlyPoolReady && goal ? s.FlyPool.NewPrefab(earned.Position.x, earned.Position.y) : nullptr;
        const Ref<nvFlyEffect> fly = icon ? icon->GetComponent<nvFlyEffect>() : nullptr;
        if (!fly) {
            land();
            continue;
        }
        icon->SetScale(1);
        fly->SetSprite(sprite);
        Tween::Move(icon, earned.Position + Scatter(), nvRandom::Rand(0.2f, 0.35f))
            .SetEase(Ease::OutCubic)
            .SetDelay(static_cast<float>(i) * 0.0025f)
            .OnComplete(fly, [fly, goal, flight, land] {
                if (!goal) return fly->Hide();
                fly->SetFly(
                    goal,
                    [fly, land] {
                        fly->Hide();
                        land();
                    },
                    flight);
            });
    }
}

void nvUIEventCenterCommon::SetFlyEarnEventItem(Text id, Vec2 position, Node* target, Action done, FlySettings settings,
                                                Text sound) {
    SetFlyEarnEventItems({.Item = id, .Num = 1, .Position = position}, target, std::move(done), std::move(settings),
                         sound);
}
