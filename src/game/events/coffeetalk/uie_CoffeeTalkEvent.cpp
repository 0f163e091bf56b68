#include "game/events/coffeetalk/uie_CoffeeTalkEvent.h"

#include <algorithm>

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/events/coffeetalk/uie_CoffeeTalkItem.h"
#include "game/events/coffeetalk/uie_CoffeeTalk_Main.h"
#include "game/events/common/nvUIEventCenter.h"

REGISTER_COMPONENT(uie_CoffeeTalkEvent, nvUIEventPlay);

namespace {
constexpr const char* kLogCode = "커피토크";
constexpr const char* kFinalPart = "final";
/// The count-up of new cups always takes this long, whatever their number.
constexpr float kCountUpSeconds = 1;
/// From the window's opening to its decorations starting.
constexpr float kPopupSeconds = 0.3f;

/// The part of a key after its first "_", or nothing.
std::optional<std::string> StepPart(const std::string& key) {
    const std::vector<std::string> parts = Strings::Split(key, '_');
    if (parts.size() < 2) return std::nullopt;
    return parts[1];
}
}  // namespace

// ---- The table

void uie_CoffeeTalkEvent::CCoffeeTalkEventItemManager::Load(const Json& table) {
    m_items.Clear();
    for (const auto& [id, row] : table.Members()) {
        const std::string key = Strings::Trim(id);
        m_items.Set(key, CCoffeeTalkEventItem{.xID = nvEncrypt(key),
                                              .xRewardItem = nvRivetMng::JSONToItem(row["rewardItem"], 0, true),
                                              .xNeedItem = nvRivetMng::JSONToItem(row["needItem"], 0, true)});
    }
}

const uie_CoffeeTalkEvent::CCoffeeTalkEventItem* uie_CoffeeTalkEvent::CCoffeeTalkEventItemManager::GetItem(
    int n) const {
    return GetItem(Format("item_{0:00}", n));
}

const uie_CoffeeTalkEvent::CCoffeeTalkEventItem* uie_CoffeeTalkEvent::CCoffeeTalkEventItemManager::GetItem(
    const std::string& key) const {
    return m_items.Find(key);
}

int uie_CoffeeTalkEvent::CCoffeeTalkEventItemManager::GetTotalRewardCount(bool exceptFinal) const {
    int count = 0;
    for (const auto& [key, row] : m_items) {
        const std::optional<std::string> part = StepPart(key);
        if (!part) continue;
        if (nvInteger::Parse(*part) > 0 || (!exceptFinal && Strings::ToLower(*part) == kFinalPart)) ++count;
    }
    return count;
}

nvItemPtr uie_CoffeeTalkEvent::CCoffeeTalkEventItemManager::GetFinalRewardItem() const {
    for (const auto& [key, row] : m_items) {
        const std::optional<std::string> part = StepPart(key);
        if (part && Strings::ToLower(*part) == kFinalPart) return row.xRewardItem;
    }
    return nullptr;
}

bool uie_CoffeeTalkEvent::CCoffeeTalkEventItemManager::IsFinalItem(const CCoffeeTalkEventItem& row) const {
    return &row == GetItem(GetTotalRewardCount(true));
}

// ---- The window

void uie_CoffeeTalkEvent::Describe(Schema<uie_CoffeeTalkEvent>& schema) {
    schema.Field("_gauge", &uie_CoffeeTalkEvent::_gauge)
        .Optional("_gaugeShinyEffect", &uie_CoffeeTalkEvent::_gaugeShinyEffect)
        .Field("_progressText", &uie_CoffeeTalkEvent::_progressText)
        .Field("_finalRewardProgressText", &uie_CoffeeTalkEvent::_finalRewardProgressText)
        .Field("_gamePlayButtonObj", &uie_CoffeeTalkEvent::_gamePlayButtonObj)
        .Field("_getRewardButtonObj", &uie_CoffeeTalkEvent::_getRewardButtonObj)
        .Field("_needItem", &uie_CoffeeTalkEvent::_needItem)
        .Field("_rewardItem", &uie_CoffeeTalkEvent::_rewardItem)
        .Field("_finalRewardItem", &uie_CoffeeTalkEvent::_finalRewardItem)
        .Optional("_decoFloatingEffectList", &uie_CoffeeTalkEvent::_decoFloatingEffectList)
        .Optional("_decoRotationEffectList", &uie_CoffeeTalkEvent::_decoRotationEffectList)
        .Handler("OnClickGetButton", &uie_CoffeeTalkEvent::OnClickGetButton)
        .Handler("CheckClose", &uie_CoffeeTalkEvent::CheckClose)
        .Handler("OnBackKeyClicked", &uie_CoffeeTalkEvent::CheckClose)
        .Handler("OnClickFinish", &uie_CoffeeTalkEvent::OnClickFinish)
        .Handler("OnEndPopupEffect", &uie_CoffeeTalkEvent::OnEndPopupEffect)
        .Handler("OnClickTestAddNeedItemCount", &uie_CoffeeTalkEvent::OnClickTestAddNeedItemCount)
        .Handler("OnClickOpenGamePlay", &uie_CoffeeTalkEvent::OnClickOpenGamePlay);
}

void uie_CoffeeTalkEvent::UIEvent_Create() {
    inst = this;
    onChangeGauge = false;
    onSerem = false;
    const auto rivet = nvRivetMng::inst();
    CoffeeTalkEventItemManager.Load(rivet ? rivet->GetObjectArray(kTable) : Json());
    if (emain) emain->SetIntDB(EventKey::MaxProgress, CoffeeTalkEventItemManager.GetTotalRewardCount(true));
}

void uie_CoffeeTalkEvent::UIEvent_Open() {
    ActiveDecoList(false);
    const int64_t timer = emain ? emain->GetTimer() : 0;
    if (timer == 0 || nvDateTime::IsExpired(timer)) {
        hide();
        return;
    }
    Init();
    show();
    SetGauge();
    // Cups that arrive while the window shows, from a package or a test button, fill the gauge at once.
    emain->OnChangeItem.Unsubscribe(this);
    emain->OnChangeItem.Subscribe(this, [this](int, int) { Check(); });
    if (const auto center = nvUIEventCenter::inst()) {
        center->OnItemDisplayHoldChanged.Unsubscribe(this);
        center->OnItemDisplayHoldChanged.Subscribe(this, [this] { Check(); });
    }
    Invoke("popup", kPopupSeconds, [this] { OnEndPopupEffect(); });
}

void uie_CoffeeTalkEvent::UIEvent_Close() {
    CancelInvoke("popup");
    if (emain) emain->OnChangeItem.Unsubscribe(this);
    if (const auto center = nvUIEventCenter::inst()) center->OnItemDisplayHoldChanged.Unsubscribe(this);
    if (emain && emain->IsFinish()) Finish();
}

void uie_CoffeeTalkEvent::Check() {
    if (isVisible()) SetGauge();
}

void uie_CoffeeTalkEvent::Init() {
    SetItems();
    _gauge->SetGauge(nvGauge::kRedraw, true);
    SetProgressText();
    SetRewardButton(false);
}

void uie_CoffeeTalkEvent::SetItems(std::function<void()> callback) {
    curEventItemIndex = GetCoffeeTalkProgress() + 1;
    cCoffeeTalkEventItem = CoffeeTalkEventItemManager.GetItem(curEventItemIndex);
    if (cCoffeeTalkEventItem) {
        _needItem->SetItem(cCoffeeTalkEventItem->xNeedItem, "");
        _rewardItem->SetItem(cCoffeeTalkEventItem->xRewardItem, "");
    }
    if (const nvItemPtr final = CoffeeTalkEventItemManager.GetFinalRewardItem())
        _finalRewardItem->SetItem(final, EventName);
    if (callback) callback();
}

void uie_CoffeeTalkEvent::SetGauge() {
    if (onChangeGauge || !emain) return;
    onChangeGauge = true;
    const int held = emain->GetItem();
    needItemCount_Max = cCoffeeTalkEventItem && cCoffeeTalkEventItem->xNeedItem
                            ? cCoffeeTalkEventItem->xNeedItem->xNum.AsInt()
                            : kDefaultNeed;
    _gauge->GaugeMax = static_cast<float>(needItemCount_Max);
    if (held == curNeedItemCount) {
        _gauge->SetGauge(static_cast<float>(held), true);
        onChangeGauge = false;
        SetProgressText();
        SetRewardButton(true);
        return;
    }
    StartAddNeedItem(curNeedItemCount, held - curNeedItemCount, [this] { SetProgressText(); });
    curNeedItemCount = held;
    SetRewardButton(false);
    _gauge->SetGauge(static_cast<float>(held), false, Owned(this, [this, held] { WhenGaugeArrives(held); }));
    if (_gaugeShinyEffect) {
        _gaugeShinyEffect->SetActive(false);
        _gaugeShinyEffect->SetActive(true);
    }
}

void uie_CoffeeTalkEvent::WhenGaugeArrives(int held) {
    onChangeGauge = false;
    SetRewardButton(true);
    if (held < needItemCount_Max) return;
    Tween::CompleteAll(_rewardItem->GetNode());
    if (IsCurRewardItemLast()) _finalRewardItem->ActiveReadyToOpenEffect(true);
    SetFinalProgressText();
}

void uie_CoffeeTalkEvent::StartAddNeedItem(int start, int add, std::function<void()> callback) {
    if (add <= 0) return;
    StartRoutine([this, start, add, callback = std::move(callback)]() -> Routine {
        for (int count = 1; count <= add; ++count) {
            co_await Seconds(kCountUpSeconds / static_cast<float>(add));
            Tween::CompleteAll(_needItem->GetNode());
            SetProgressText(start + count, needItemCount_Max);
        }
        if (callback) callback();
    });
}

void uie_CoffeeTalkEvent::SetProgressText(std::optional<int> held, std::optional<int> need) {
    // Cups beyond what the reward needs wait for the next one: the gauge reads full, not past its end.
    const int most = need.value_or(needItemCount_Max);
    _progressText->SetText(Format("{0}/{1}", std::min(held.value_or(curNeedItemCount), most), most));
}

void uie_CoffeeTalkEvent::SetFinalProgressText() {
    const std::optional<std::string> part =
        cCoffeeTalkEventItem ? StepPart(cCoffeeTalkEventItem->xID.AsString()) : std::nullopt;
    const int done = part ? nvInteger::Parse(*part) - 1 : GetCoffeeTalkProgress();
    _finalRewardProgressText->SetText(Format("{0}/{1}", done, CoffeeTalkEventItemManager.GetTotalRewardCount(true)));
}

void uie_CoffeeTalkEvent::SetRewardButton(bool active) {
    const bool full = active && _gauge->GetPercent() >= 100;
    _getRewardButtonObj->SetActive(full);
    _gamePlayButtonObj->SetActive(active && !full);
}

void uie_CoffeeTalkEvent::ActiveDecoList(bool active) {
    for (const Ref<Node>& deco : _decoFloatingEffectList) SetActiveIfAny(deco.Get(), active);
    for (const Ref<Node>& deco : _decoRotationEffectList) SetActiveIfAny(deco.Get(), active);
}

nvItemPtr uie_CoffeeTalkEvent::GetCurNeedItem() const {
    return cCoffeeTalkEventItem ? cCoffeeTalkEventItem->xNeedItem : nullptr;
}

nvItemPtr uie_CoffeeTalkEvent::GetCurRewardItem() const {
    return cCoffeeTalkEventItem ? cCoffeeTalkEventItem->xRewardItem : nullptr;
}

bool uie_CoffeeTalkEvent::IsCurRewardItemLast() const {
    return cCoffeeTalkEventItem && cCoffeeTalkEventItem == CoffeeTalkEventItemManager.GetItem(
                                                               CoffeeTalkEventItemManager.GetTotalRewardCount(true));
}

void uie_CoffeeTalkEvent::OnClickGetButton() {
    if (onChangeGauge || onSerem || !emain || !cCoffeeTalkEventItem) return;
    const auto center = nvUIEventCenter::inst();
    if (!center) return;
    SetRewardButton(false);
    onSerem = true;
    emain->AddItem(-needItemCount_Max, false);

    const bool last = IsCurRewardItemLast();
    const nvItemPtr final = CoffeeTalkEventItemManager.GetFinalRewardItem();
    const nvItemPtr reward = cCoffeeTalkEventItem->xRewardItem;
    if (last && final) {
        center->OpenUIEventRewardCeremony(EventName, reward);
        center->OpenUIEventRewardCeremony(EventName, final, Owned(this, [this] { FinishClaim(true); }));
    } else {
        // Without a final prize the last step still ends the ladder: left open on it, the window would pay it again.
        center->OpenUIEventRewardCeremony(EventName, reward, Owned(this, [this, last] { FinishClaim(last); }));
    }
    if (last)
        OnAllClearEvent();
    else
        AddCoffeeTalkProgress(1);
}

void uie_CoffeeTalkEvent::FinishClaim(bool final) {
    if (!final) SetItems();
    _finalRewardItem->ActiveReadyToOpenEffect(false);
    _gauge->SetGauge(0, true);
    SetGauge();
    SetProgressText();
    SetFinalProgressText();
    onSerem = false;
    if (final) Close();
}

void uie_CoffeeTalkEvent::OnAllClearEvent() {
    if (const auto center = nvUIEventCenter::inst()) center->SendLog(kLogCode, "All Clear");
    if (!emain) return;
    emain->SetFinish();
    const auto main = uie_CoffeeTalk_Main::inst;
    if (main ? main->IsRepeat() : emain->IsRepeat()) {
        SetCoffeeTalkProgress(0);
        emain->SetState(nvUIEventState::Play);
    } else {
        emain->SetState(nvUIEventState::Finish);
    }
}

void uie_CoffeeTalkEvent::CheckClose() {
    if (onChangeGauge) {
        _gauge->CompleteAnimation();
        onChangeGauge = false;
        return;
    }
    OnClose();
}

void uie_CoffeeTalkEvent::OnClickFinish() {
    Close();
    Finish();
}

void uie_CoffeeTalkEvent::OnClickOpenGamePlay() {
    if (emain) emain->OnClickOpenGamePlay();
}

void uie_CoffeeTalkEvent::OnEndPopupEffect() {
    ActiveDecoList(true);
    SetGauge();
    SetFinalProgressText();
}

void uie_CoffeeTalkEvent::OnClickTestAddNeedItemCount(int count) {
    const auto center = nvUIEventCenter::inst();
    if (!center || !center->IsDeviceTestMode || !emain) return;
    emain->AddItem(count, false);
    SetGauge();
}

void uie_CoffeeTalkEvent::OnChangeEvent() {
    Log::Debug("OnChangeEvent : coffeeTalk");
    SetCoffeeTalkProgress(0);
    if (emain) emain->SetState(nvUIEventState::Play);
}

int uie_CoffeeTalkEvent::GetCoffeeTalkProgress() const {
    return emain ? emain->GetIntDB(EventKey::Progress) : 0;
}

void uie_CoffeeTalkEvent::AddCoffeeTalkProgress(int n) {
    if (emain) emain->SetIntDB(EventKey::Progress, std::max(0, GetCoffeeTalkProgress() + n));
}

void uie_CoffeeTalkEvent::SetCoffeeTalkProgress(int n) {
    if (emain) emain->SetIntDB(EventKey::Progress, n);
}
