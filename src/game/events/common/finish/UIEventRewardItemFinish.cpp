#include "game/events/common/finish/UIEventRewardItemFinish.h"

#include "engine/animation/Tween.h"
#include "engine/ui/layout/LayoutElement.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventMain.h"
#include "game/events/common/nvUIEventSlotItem.h"
#include "game/events/common/panels/nvUIEventItemPanel.h"
#include "game/player/money/MoneyPanel.h"
#include "game/rewards/events/UIEventRewardItem.h"

REGISTER_COMPONENT(UIEventRewardItemFinish, zViewBehaviour);

namespace {
constexpr float kLingerAfterTap = 2;
constexpr float kLingerAfterSlots = 3;
}  // namespace

void UIEventRewardItemFinish::Describe(Schema<UIEventRewardItemFinish>& schema) {
    schema.Field("_seremParentObject", &UIEventRewardItemFinish::_seremParentObject)
        .Field("EventItemPanel", &UIEventRewardItemFinish::EventItemPanel)
        .Field("Money", &UIEventRewardItemFinish::Money)
        .Handler("OnClickNextEarnAnim", &UIEventRewardItemFinish::OnClickNextEarnAnim)
        .Handler("OnBackKeyClicked", &UIEventRewardItemFinish::OnBackKeyClicked);
}

void UIEventRewardItemFinish::Open(Node* tiles, std::function<void()> result, bool bypass) {
    m_tfItems = tiles;
    m_actResult = std::move(result);
    show();
    EventItemPanel->Hide();
    m_nRefClose = 0;
    m_nScheduled = 0;
    _seremParentObject->SetActive(!bypass);
    if (bypass) OnClickNextEarnAnim();
}

void UIEventRewardItemFinish::OnClickNextEarnAnim() {
    if (m_nRefClose != 0) return;
    _seremParentObject->SetActive(false);
    m_nScheduled = 0;
    if (m_tfItems) {
        for (const Ref<UIEventRewardItem>& tile : m_tfItems->GetComponentsInChildren<UIEventRewardItem>()) {
            tile->GetNode()->GetOrAddComponent<LayoutElement>()->SetIgnoreLayout(true);
            if (tile->IsBoxReward()) continue;
            Schedule(
                [this, tile] {
                    if (!tile) return;
                    Money->Add(tile->GetItem(), tile->Position(), 1, false);
                    tile->Remove();
                },
                kLingerAfterTap);
        }
    }
    CloseIfNothingScheduled();
}

void UIEventRewardItemFinish::SeremOnlyEarnAnim(nvUIEventMain* main, Node* slots, std::function<void()> result) {
    m_actResult = std::move(result);
    m_nRefClose = 0;
    m_nScheduled = 0;
    show();
    _seremParentObject->SetActive(false);
    EventItemPanel->SetActive(true);
    EventItemPanel->Init(main);
    const Ref<nvUIEventMain> owner = main;
    for (const Ref<nvUIEventSlotItem>& slot : slots->GetComponentsInChildren<nvUIEventSlotItem>()) {
        Schedule(
            [this, slot, owner] {
                if (!slot || !slot->GetItem()) return;
                const nvItemPtr& item = slot->GetItem();
                const auto center = nvUIEventCenter::inst();
                if (center && owner && center->IsEventItem(item->ToString())) {
                    slot->SetCheck(false);
                    EventItemPanel->AddItem(item->xNum.AsInt(), slot->Position(),
                                            center->GetCommonSprite(item->ToString()));
                    owner->AddItem(item->xNum.AsInt(), false);
                } else {
                    Money->Add(item, slot->Position(), 1, false);
                }
                slot->SetCheck(true);
            },
            kLingerAfterSlots);
    }
    CloseIfNothingScheduled();
}

void UIEventRewardItemFinish::OpenWithItems(const std::vector<nvItemPtr>& items, const std::vector<Vec2>& positions,
                                            std::function<void()> result) {
    m_actResult = std::move(result);
    m_nRefClose = 0;
    m_nScheduled = 0;
    show();
    EventItemPanel->Hide();
    _seremParentObject->SetActive(false);
    const size_t count = std::min(items.size(), positions.size());
    for (size_t i = 0; i < count; ++i)
        Schedule([this, item = items[i], at = positions[i]] { Money->Add(item, at, 1, false); }, kLingerAfterTap);
    CloseIfNothingScheduled();
}

void UIEventRewardItemFinish::Schedule(std::function<void()> fly, float linger) {
    const float at = kFlightGap * static_cast<float>(m_nScheduled++);
    ++m_nRefClose;
    Tween::DelayedCall(this, at, [this, fly = std::move(fly), linger] {
        fly();
        if (--m_nRefClose == 0) Tween::DelayedCall(this, linger, [this] { Finish(); }).SetUnscaled();
    }).SetUnscaled();
}

void UIEventRewardItemFinish::CloseIfNothingScheduled() {
    if (m_nScheduled == 0) Finish();
}

void UIEventRewardItemFinish::Finish() {
    hide();
    if (auto result = std::exchange(m_actResult, {})) result();
}

void UIEventRewardItemFinish::Close() {
    if (!isVisible() || m_nRefClose != 0) return;
    Finish();
}
