#include "game/events/common/buttons/nvUIEventButton.h"

#include "engine/animation/Tween.h"
#include "engine/core/Event.h"
#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/text/nvInteger.h"
#include "framework/services/text/nvText.h"
#include "framework/ui/effects/nvFlyEffectSO.h"
#include "framework/ui/widgets/nvGauge.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/events/common/nvUIEvent.h"
#include "game/events/common/nvUIEventCenter.h"

REGISTER_COMPONENT(nvUIEventButton, Component);
REGISTER_COMPONENT(UIEventButton_Common, nvUIEventButton);
REGISTER_COMPONENT(UIEventButton_CardAlbum, nvUIEventButton);

namespace {
constexpr float kShrinkSeconds = 0.75f;
constexpr float kShrinkOvershoot = 2;
/// What a developer's tap, or the shop action in test mode, adds: this many steps of the counters' unit.
constexpr int kTestSteps = 100;
constexpr int kEtc1Value = 1000;
}  // namespace

void nvUIEventButton::Describe(Schema<nvUIEventButton>& schema) {
    schema.Field("EventName", &nvUIEventButton::EventName)
        .Optional("ItemText", &nvUIEventButton::ItemText)
        .Optional("timer", &nvUIEventButton::timer)
        .Field("IsChangeItem", &nvUIEventButton::IsChangeItem)
        .Optional("TargetItem", &nvUIEventButton::TargetItem)
        .Optional("FlyEffect", &nvUIEventButton::FlyEffect)
        .Field("FlyEffectSound", &nvUIEventButton::FlyEffectSound)
        .Optional("ProgressText", &nvUIEventButton::ProgressText)
        .Optional("ProgressGauge", &nvUIEventButton::ProgressGauge)
        .Handler("OnClickOpenUIEvent", &nvUIEventButton::OnClickOpenUIEvent)
        .Handler("OnClickAddItem", &nvUIEventButton::OnClickAddItem);
}

void nvUIEventButton::Check() {
    const auto center = nvUIEventCenter::inst();
    if (!center || !center->IsRegisterEvent(EventName)) {
        SetActive(false);
        return;
    }
    OnEvent();
    center->CheckUIEvent(EventName, this);
    UIEvent_Check();
}

void nvUIEventButton::OnEvent() {
    if (isOnEvent) return;
    if (ProgressText) m_sProgressFmt = nvText::GetFormat(ProgressText->Text());
    UIEvent_Create();
    isOnEvent = true;
    SetActive(false);
    if (const auto center = nvUIEventCenter::inst())
        center->OnAction(EventName, Owned(this, [this](nvUIEventAction action, const std::any& obj) {
                             return HandleAction(action, obj);
                         }));
}

std::any nvUIEventButton::HandleAction(nvUIEventAction action, const std::any& obj) {
    switch (action) {
        case nvUIEventAction::State: OnState(std::any_cast<nvUIEventState>(obj)); break;
        case nvUIEventAction::Timer: SetTimer(std::any_cast<int64_t>(obj)); break;
        case nvUIEventAction::Info: OnInfo(std::any_cast<nvUIEventInfo>(obj)); break;
        case nvUIEventAction::Item:
            m_nItemNum = std::any_cast<int>(obj);
            RefreshItemNum();
            break;
        case nvUIEventAction::Shop:
            if (const auto center = nvUIEventCenter::inst(); center && center->IsDeviceTestMode)
                SendUIAction(nvUIEventAction::Item, nvEncrypt(kTestSteps));
            break;
        case nvUIEventAction::Etc1: SendUIAction(nvUIEventAction::Etc1, kEtc1Value); break;
        case nvUIEventAction::EarnEventItem: FlyIn(std::any_cast<nvUIEventEarnItem>(obj), {}); break;
        case nvUIEventAction::EarnKeepItem:
            SendUIAction(nvUIEventAction::EarnKeepItem,
                         nvKeepItemRequest{std::any_cast<nvKeepItemCallback>(obj), Ref<nvUIEventButton>(this)});
            break;
        case nvUIEventAction::Action: return UIEvent_Action(std::any_cast<nvUIEventButtonMessage>(obj));
        default: break;
    }
    return {};
}

void nvUIEventButton::OnState(nvUIEventState state) {
    switch (state) {
        case nvUIEventState::None: SetActive(false); break;
        case nvUIEventState::Play:
            Tween::KillAll(GetNode());
            SetActive(true);
            GetNode()->SetScale(1);
            break;
        case nvUIEventState::End:
            Tween::Scale(GetNode(), 0, kShrinkSeconds).SetEase(Ease::InBack, kShrinkOvershoot).OnComplete(this, [this] {
                SetActive(false);
                if (const auto center = nvUIEventCenter::inst()) center->Refresh(nvUIEventState::End, EventName);
            });
            break;
        default: break;
    }
}

void nvUIEventButton::OnInfo(const nvUIEventInfo& info) {
    m_nItemNum = info.Item;
    RefreshItemNum();
    if (ProgressGauge) {
        const bool shown = info.MaxProgress > 0;
        ProgressGauge->GetNode()->SetActive(shown);
        if (shown) {
            ProgressGauge->GaugeMax = static_cast<float>(info.MaxProgress);
            ProgressGauge->SetGauge(static_cast<float>(info.Progress));
        }
    } else if (ProgressText && m_sProgressFmt) {
        ProgressText->SetText(Format(*m_sProgressFmt, info.Progress, info.MaxProgress));
    }
}

void nvUIEventButton::OnClickOpenUIEvent() {
    SendUIAction(nvUIEventAction::Open);
}

std::any nvUIEventButton::SendUIAction(nvUIEventAction action, const std::any& obj) {
    const auto center = nvUIEventCenter::inst();
    return center ? center->SendUIAction(EventName, action, obj) : std::any{};
}

void nvUIEventButton::SetTimer(int64_t endTime) {
    if (timer) timer->SetTimer(endTime);
}

void nvUIEventButton::RefreshItemNum() {
    if (!ItemText) return;
    ItemText->SetText(nvInteger::ToComma(m_nItemNum));
    // An event without a currency of its own, such as the card album, has no count to show on its badge.
    const auto center = nvUIEventCenter::inst();
    const nvUIEvent* event = center ? center->GetEvent(EventName) : nullptr;
    const bool counts = !event || (event->xNeedItem && !event->GetItem().empty());
    if (Node* badge = ItemText->GetNode()->Parent(); badge && badge != GetNode()) badge->SetActive(counts);
}

void nvUIEventButton::AddFakeNum(int n) {
    m_nItemNum += n;
    RefreshItemNum();
}

void nvUIEventButton::AddItem(const nvEncrypt& amount) {
    SendUIAction(nvUIEventAction::Item, amount);
}

void nvUIEventButton::OnClickAddItem() {
    const auto center = nvUIEventCenter::inst();
    if (!center || !center->IsDeviceTestMode) return;
    center->PlaySound("click");
    SendUIAction(nvUIEventAction::Item, nvEncrypt(kTestSteps * nvUIEventCenter::xNum1().AsInt()));
}

void nvUIEventButton::EarnKeepItem(const nvUIEventEarnItem& earned, std::function<void()> done) {
    FlyIn(earned, std::move(done));
}

void nvUIEventButton::FlyIn(const nvUIEventEarnItem& earned, std::function<void()> done) {
    const auto center = nvUIEventCenter::inst();
    if (!center) return;
    // A button scrolled out of its list's window comes into view first, so that the player sees the currency land.
    for (Node* at = GetNode()->Parent(); at; at = at->Parent()) {
        if (const Ref<ScrollView> list = at->GetComponent<ScrollView>()) {
            list->Reveal(*GetNode());
            break;
        }
    }
    auto landed = std::make_shared<int>(0);
    const int expected = earned.Num;
    center->SetFlyEarnEventItems(earned, Target(),
                                 Owned(this,
                                       [this, landed, expected, done = std::move(done)] {
                                           AddFakeNum(1);
                                           if (++*landed == expected && done) done();
                                       }),
                                 FlyEffect, FlyEffectSound);
}

Node* nvUIEventButton::Target() const {
    return TargetItem ? TargetItem.Get() : GetNode();
}

std::shared_ptr<const Sprite> nvUIEventButton::GetSprite(const std::string& name) const {
    const auto center = nvUIEventCenter::inst();
    return center ? center->GetCommonSprite(name) : nullptr;
}

void nvUIEventButton::EditorLog(const std::string& text) const {
    Log::Warning("{}: {}", EventName, text);
}

// ---- The usual button

void UIEventButton_Common::Describe(Schema<UIEventButton_Common>& schema) {
    schema.Optional("ThemeImage", &UIEventButton_Common::ThemeImage)
        .Optional("EventNameText", &UIEventButton_Common::EventNameText)
        .Optional("ItemImage", &UIEventButton_Common::m_itemImage)
        .Handler("BigScale", &UIEventButton_Common::BigScale);
}

void UIEventButton_Common::UIEvent_Check() {
    if (!m_itemImage && TargetItem) m_itemImage = TargetItem->GetComponentInChildren<Image>(Inactive::Include);
    if (!Event) return;
    if (m_itemImage && IsChangeItem) m_itemImage->SetSprite(GetSprite(Event->GetItem()));
    if (ThemeImage) ThemeImage->SetSprite(GetSprite(Event->ButtonTheme));
    if (EventNameText) EventNameText->SetText(nvLangMng::GetText("UIE_" + EventName, ""));
}

std::any UIEventButton_Common::UIEvent_Action(const nvUIEventButtonMessage& message) {
    if (message.Name == "Scale") {
        if (const auto* scale = std::any_cast<float>(&message.Value)) Pulse(*scale);
    } else if (message.Name == "Rotation") {
        if (const auto* seconds = std::any_cast<float>(&message.Value)) {
            Node* target = Target();
            target->SetRotation(0);
            Tween::KillAll(target);
            Tween::Rotate(target, 360, *seconds, Turn::Full).SetEase(Ease::Linear).SetRelative();
        }
    } else if (message.Name == "GetPosition") {
        return Target()->Position();
    }
    return {};
}

void UIEventButton_Common::BigScale() {
    Pulse(3);
}

void UIEventButton_Common::Pulse(float scale) {
    Node* target = Target();
    target->SetScale(1);
    Tween::KillAll(target);
    Tween::Scale(target, scale, 0.2f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::OutCubic);
}

// ---- The album's button

void UIEventButton_CardAlbum::Describe(Schema<UIEventButton_CardAlbum>& schema) {
    schema.Optional("_newImage", &UIEventButton_CardAlbum::_newImage);
}

void UIEventButton_CardAlbum::UIEvent_Check() {
    SendUIAction(nvUIEventAction::Action, std::string("ReqNewCard"));
}

std::any UIEventButton_CardAlbum::UIEvent_Action(const nvUIEventButtonMessage& message) {
    if (message.Name != "NewCard" || !_newImage) return {};
    if (const auto* count = std::any_cast<int>(&message.Value)) _newImage->SetActive(*count > 0);
    return {};
}
