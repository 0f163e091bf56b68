#include "game/board/mgSlot/mgSlot.h"

#include "engine/core/Strings.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/MergeBoard.h"
#include "game/board/mgItem/mgItem.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/Table.h"

REGISTER_COMPONENT(mgSlot, Component);

namespace {

/// The effect of a made piece's grade; null for none.
const char* GradeEffect(std::string_view grade) {
    if (grade == "GD") return "1nice";
    if (grade == "GR") return "2great";
    if (grade == "EP") return "3excellent";
    return grade == "LG" ? "4super" : nullptr;
}

}  // namespace

void mgSlot::Describe(Schema<mgSlot>& schema) {
    schema.Field("SlotImage", &mgSlot::SlotImage)
        .Field("BackImage", &mgSlot::BackImage)
        .Field("WantedImage", &mgSlot::WantedImage);
}

void mgSlot::Set(int no, MergeBoard* board) {
    m_nNo = no;
    m_uiMerge = board;
    m_sID.clear();
    m_sAttr.clear();
    m_bClose = m_bBoostMerge = m_bAutoMake = m_bStartAutoMake = m_bLucky = false;
}

void mgSlot::SetBackColor(int no) {
    SetSlotVisible(no % 2 == 0);
    SlotImage->SetColor(m_uiMerge->SlotColor);
}

void mgSlot::SetSlotVisible(bool visible) {
    SlotImage->SetActive(visible);
    // The darker square has the back's very shape, so the back would only be drawn to be painted over.
    BackImage->SetActive(!visible);
}

void mgSlot::LateUpdate() {
    constexpr float kFadeSeconds = 0.2f;
    const mgItem* piece = Held();
    const float step = Time::UnscaledDelta() / kFadeSeconds;
    const bool lit = piece && piece->IsQuestItem() && !m_bDrag;
    WantedImage->SetAlpha(std::clamp(WantedImage->Alpha() + (lit ? step : -step), 0.f, 1.f));
}

// ---- Placing

bool mgSlot::SetItem(const std::string& id, bool bQuestCnt, bool bSeal) {
    if (id.starts_with("sitem_")) Main::SendLog("@도감X생성", id + "\n" + DebugName());
    if (!Strings::Contains(id, '_')) return false;

    SetID(id, bQuestCnt);
    m_mgItem = m_uiMerge->GetItem(m_sID);
    m_mgItem->Set(this, m_sID, m_uiMerge, bQuestCnt);
    if (!bSeal) Player::inst()->CheckMergeFlag("find", m_sID);
    return true;
}

void mgSlot::SetID(const std::string& id, bool bQuestCnt) {
    m_sID = id;
    if (bQuestCnt) m_uiMerge->AddCntBoardItem(m_sID);
}

void mgSlot::SetVoid(bool bQuick) {
    if (m_bDrag) CancelDrag();
    if (bQuick && Held()) {
        m_mgItem->Remove();
        unSelectItem();
    }
    Lift();
}

mgItem* mgSlot::Lift() {
    m_sID.clear();
    m_sAttr.clear();
    m_bLucky = m_bBoostMerge = false;
    return std::exchange(m_mgItem, nullptr);
}

void mgSlot::Seat(mgItem* piece) {
    m_sID = piece->ID;
    m_mgItem = piece;
    piece->SetSlot(this);
}

void mgSlot::ChangeItem(const std::string& id) {
    if (!m_mgItem) return;
    LeaveCount();
    m_sID = id;
    m_mgItem->SetItem(id, false);
    EnterCount();
}

void mgSlot::EnterCount() {
    if (IsCounted()) m_uiMerge->AddCntBoardItem(m_sID);
}

void mgSlot::LeaveCount() {
    if (IsCounted()) m_uiMerge->SubCntBoardItem(m_sID, true);
}

void mgSlot::MakeItem(const std::string& id, Vec2 start, float fCreateTime, bool bAutoSelect) {
    if (SetItem(id)) Charge(start, fCreateTime, bAutoSelect);
}

void mgSlot::Charge(Vec2 start, float fCreateTime, bool bAutoSelect, bool bCheck, bool bAutoHint) {
    mgItem* piece = Held();
    if (!piece) return;
    m_uiMerge->OnChangeBoardSlot(false);

    Node* node = piece->GetNode();
    piece->SetTopMost();
    Tween::KillAll(node);
    node->SetPosition(start);
    node->SetScale(0.7f);
    piece->ResetPosScale();

    Tween::Sequence(node)
        .Append(Tween::Scale(node, 1.92f, fCreateTime * 0.4f).SetEase(Ease::OutQuint))
        .Append(Tween::Scale(node, 1.f, fCreateTime * 0.6f).SetEase(Ease::OutSine));
    Tween::LocalJump(node, piece->Home(), fCreateTime < 0.1f ? 0 : 80, 1, fCreateTime)
        .SetEase(Ease::OutSine)
        .OnComplete(this, [=, this] {
            if (Held() == piece) Land(bAutoSelect, bCheck);
        });

    GameSnd::Play("create");
    if (bAutoHint) m_uiMerge->CheckAutoHint();
}

void mgSlot::Land(bool bAutoSelect, bool bCheck) {
    m_mgItem->Rest();
    m_mgItem->MakeOk(bCheck);
    if (bAutoSelect) SelectItem(true, true);

    if (std::exchange(m_bLucky, false)) {
        ShowLucky();
    } else if (Player::inst()->CheckMergeFlag("make", m_sID)) {
        m_uiMerge->NewItem(Position());
        if (IsActiveMake()) m_uiMerge->OpenNewItem(m_sID);
    }
    if (const char* effect = GradeEffect(std::exchange(m_sAttr, {}))) m_uiMerge->LuckyEffect(effect, Position());
}

void mgSlot::ShowLucky() {
    m_uiMerge->EffectText("#lucky", Position());
    GameSnd::Play("item_lucky");
    m_uiMerge->Effect("Lucky", Position());
    m_uiMerge->Effect("FireworksBlue", Position());
}

void mgSlot::ChargeComplete() {
    CancelDrag();
    FinishMerge();
    mgItem* piece = Held();
    if (!piece) return;
    m_uiMerge->OnChangeBoardSlot(false);
    piece->FinishSwallowing();
    piece->Rest();
    piece->ResetPosScale();
    piece->BubbleLoop();
}

void mgSlot::CheckQuest() {
    if (mgItem* piece = Held()) piece->CheckQuest();
}

void mgSlot::EarnEventItems(const std::string& place) {
    if (const auto events = nvUIEventCenter::inst()) events->EarnWhereItems(place, Position(), false);
}

void mgSlot::Vibrate(const std::string& pattern) {
    Main::Vibrate(pattern);
}

// ---- Queries

std::string mgSlot::GetName() const {
    return ChainOf(m_sID);
}

int mgSlot::GetLevel() const {
    return Held() ? m_mgItem->Level : 0;
}

bool mgSlot::IsVoid(bool bSelf) const {
    return m_sID.empty() || (bSelf && m_uiMerge->m_nDragNo == m_nNo);
}

bool mgSlot::IsNoExtend() const {
    return m_nNo >= BoardGrid::FirstExtensionCell && !m_uiMerge->IsBoardExtend();
}

bool mgSlot::IsBubble() const {
    return Held() && m_mgItem->IsBubble();
}

bool mgSlot::IsSeal() const {
    return Held() && m_mgItem->IsSeal();
}

bool mgSlot::IsFixed() const {
    return Held() && m_mgItem->IsFixed();
}

bool mgSlot::IsLock() const {
    return Held() && m_mgItem->IsLock();
}

bool mgSlot::IsUnLocking() const {
    return Held() && m_mgItem->IsUnLocking();
}

bool mgSlot::IsMaxLevel() const {
    return !m_sID.empty() && (!m_mgItem || m_mgItem->IsMaxLevel());
}

bool mgSlot::IsCounted() const {
    return Held() && !IsBubble() && !IsFixed() && !IsSeal();
}

bool mgSlot::IsActiveMake(int level) const {
    return Held() && m_mgItem->IsActiveMake(level);
}

bool mgSlot::IsMakeItem() const {
    return m_uiMerge->GetVoidSlot(Position()) != nullptr;
}

bool mgSlot::IsBoostItem() const {
    return Held() && m_mgItem->IsBoostItem();
}

bool mgSlot::IsMakeCharge() const {
    return Held() && m_mgItem->IsMakeCharge();
}

int mgSlot::GetItemOrder() const {
    return Held() ? m_mgItem->GetNode()->SiblingIndex() : 0;
}

bool mgSlot::IsSelected() const {
    return m_uiMerge->m_nSelectSlotNo == m_nNo;
}

bool mgSlot::IsOpened() const {
    return Strings::Contains(m_sID, mgItem::OpenSuffix);
}
