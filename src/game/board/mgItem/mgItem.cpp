#include "game/board/mgItem/mgItem.h"

#include "engine/animation/Rig.h"
#include "engine/core/Strings.h"
#include "engine/render/Effects.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/board/MergeBoard.h"
#include "game/board/mgSlot/mgSlot.h"
#include "game/events/collect/CollectTokens.h"
#include "game/shell/Main/Main.h"
#include "game/tables/items/BookTables.h"

REGISTER_COMPONENT(mgItem, Component);

namespace {
/// A chain whose name occurs in this text does not count for merge events.
constexpr std::string_view kOutsideMergeEvents = "backpack|camera|photo|wool|sweater";
constexpr int kChest = 1, kRandomBox = 2;
}  // namespace

void mgItem::Describe(Schema<mgItem>& schema) {
    schema.Field("IconImage", &mgItem::IconImage)
        .Field("IconShiny", &mgItem::IconShiny)
        .Field("HintOutline", &mgItem::HintOutline)
        .Field("FixedColor", &mgItem::FixedColor)
        .Field("BoostColor", &mgItem::BoostColor)
        .Field("MaxRig", &mgItem::MaxRig)
        .Field("ChestOpenRig", &mgItem::ChestOpenRig)
        .Optional("LightImage", &mgItem::LightImage);
    schema.Field("SealImage", &mgItem::SealImage)
        .Field("SealLvText", &mgItem::SealLvText)
        .Field("FixedImage", &mgItem::FixedImage)
        .Field("BubbleImage", &mgItem::BubbleImage)
        .Field("LockImage", &mgItem::LockImage)
        .Field("CompleteImage", &mgItem::CompleteImage)
        .Field("MaxLvImage", &mgItem::MaxLvImage)
        .Field("LevelGroup", &mgItem::LevelGroup)
        .Field("LevelText", &mgItem::LevelText)
        .Field("CEvtItem", &mgItem::CEvtItem)
        .Field("CEvt2Item", &mgItem::CEvt2Item);
    schema.Field("TimerImage", &mgItem::TimerImage)
        .Field("TimerFill360Image", &mgItem::TimerFill360Image)
        .Field("ADTimerImage", &mgItem::ADTimerImage)
        .Field("ADTimerFill360Image", &mgItem::ADTimerFill360Image);
    schema.Field("MakeRig", &mgItem::MakeRig)
        .Field("MakeLockRig", &mgItem::MakeLockRig)
        .Field("MakeImage", &mgItem::MakeImage)
        .Optional("CooltimeZeroRig", &mgItem::CooltimeZeroRig)
        .Field("MakeGauge", &mgItem::MakeGauge)
        .Field("MakeGaugeBar", &mgItem::MakeGaugeBar)
        .Field("MakeGaugeBar2", &mgItem::MakeGaugeBar2)
        .Field("MakeGaugeBar3", &mgItem::MakeGaugeBar3)
        .Field("MakeCauldronGauge", &mgItem::MakeCauldronGauge)
        .Field("MakeCauldronGaugeBar", &mgItem::MakeCauldronGaugeBar)
        .Field("MakeCauldronText", &mgItem::MakeCauldronText);
}

// ---- Binding

void mgItem::Set(mgSlot* slot, const std::string& id, MergeBoard* board, bool bQuestCnt) {
    if (!m_uiMerge) {
        // Not in Awake: a board may be filled while it is hidden.
        m_vec3Scale = IconImage->GetNode()->Scale();
        m_colSeal = SealImage->GetColor();
    } else {
        // The pool also hands out pieces that were only hidden, such as a sold one.
        LeavePlay();
        if (m_mgSlot != slot && m_mgSlot && m_mgSlot->m_mgItem == this) m_mgSlot->m_mgItem = nullptr;
    }
    m_mgSlot = slot;
    m_uiMerge = board;
    m_nPowerMerge = 1;
    m_bIsUnLockChestDiamond = false;
    m_listChestItem.clear();
    m_dtStart = {};
    m_enumTimerType = TimerType::None;

    HideOverlays();
    Rest();
    ResetPosScale();
    SetItem(id, true);
    m_bBinding = true;
    SetMake(IsActiveMake());
    m_bBinding = false;
    CheckSpecialItem();
    if (bQuestCnt) CheckQuest();
}

void mgItem::SetIdentity(const std::string& id) {
    ID = id;
    Name = ChainOf(id);
    Level = LevelOf(id);
    m_bOpen = Strings::Contains(id, OpenSuffix);
    IconImage->SetSprite(m_uiMerge->GetSprite(id));
    ChestOpenRig->SetActive(m_bOpen);
    SetHighlight(false);
}

void mgItem::SetItem(const std::string& id, bool bMakeReset) {
    SetIdentity(id.empty() ? ID : id);
    m_cBook = m_uiMerge->GetBook(Name);
    m_bMergeEventItem = !Strings::Contains(kOutsideMergeEvents, Name);
    m_bAdLock = false;
    if (bMakeReset) SetMakeReset();

    Node* icon = IconImage->GetNode();
    const CBookItemCustom* layout = m_uiMerge->GetBookItemCustom(ID);
    icon->SetSize(layout ? Vec2(layout->Width, layout->Height) : Vec2{128, 128});
    icon->SetPivot(layout ? Vec2{layout->PivotX, layout->PivotY} : Vec2{0.5f, 0.5f});

    CEvtItem->SetActive(false);
    CEvt2Item->SetActive(false);
    LevelGroup->SetActive(false);
    RefreshIconTone();
    RefreshBadges();
}

void mgItem::SetSlot(mgSlot* slot) {
    m_mgSlot = slot;
}

int mgItem::LevelUP(const std::string& id, bool bMakeOk) {
    m_openingShake.Kill();
    SetIdentity(id);
    ResetPosScale();
    PopUp();

    const bool producer = IsActiveMake();
    if (producer) StopTimer();
    CheckQuest();
    SetMake(producer);
    if (producer && MakeLock_RestartTimer()) m_uiMerge->OnChangeBoardSlot(false);
    CheckSpecialItem();
    if (bMakeOk) MakeOk(false);
    return m_uiMerge->GetMaxLevel(Name);
}

void mgItem::MakeOk(bool bCheck) {
    if (IsBubble()) {
        BubbleLoop();
        if (Main::IsClearTutorialBubble()) return;
        Main::SetTutorialPosition(Position());
        if (Main::StartStory("tutorial_b1")) m_uiMerge->StopAutoHint(true);
        return;
    }
    LightEffect();
    if (bCheck) {
        LevelUP(ID, false);
    } else {
        CheckSpecialItem();
    }
}

void mgItem::LeavePlay() {
    ++m_life;
    StopTimer();
    m_openingShake.Kill();
    Tween::KillAll(GetNode());
    Tween::KillAll(MakeCauldronGaugeBar);
    SetHighlight(false);
    if (IsMakeCauldron()) m_uiMerge->RemoveMakePopItem(this);
}

void mgItem::Remove() {
    LeavePlay();
    SetActive(false);
    ResetPosScale();
    MakeRig->SetActive(false);
    MaxRig->SetActive(false);
    m_bIsUnLockChestDiamond = false;
}

Json mgItem::GetData() const {
    const auto absent = [] { return Json::Array({false}); };
    Json contents = Json::Array();
    for (const nvEncrypt& content : m_listChestItem) contents.Add(content.AsString());

    return Json::Array({
        m_mgSlot->m_nNo,
        ID,
        IsFixed(),
        Json::Array({IsSeal(), m_nSealLv}),
        Json::Array({IsBubble()}),
        IsRewardBox() ? Json::Array({true, IsLock(), contents, m_bIsUnLockChestDiamond}) : absent(),
        IsActiveMake() ? Json::Array({true, m_bMakeLock, m_nMakeHP}) : absent(),
        m_bTimer
            ? Json::Array({true, nvDateTime::ToUnixTime(m_dtStart), m_fTimer / 60, static_cast<int>(m_enumTimerType)})
            : absent(),
        IsCEvtItem(),
        IsCEvt2Item(),
    });
}

// ---- Kinds

MergeItemType mgItem::GetItemType() const {
    if (Name == "gold") return MergeItemType::Gold;
    if (Name == "diamond") return MergeItemType::Diamond;
    if (Name == "energy") return MergeItemType::Energy;
    if (Name == "star") return MergeItemType::Star;
    if (IsRandItemBox()) return MergeItemType::RandItemBox;
    if (IsChestBox()) return MergeItemType::ChestBox;
    if (IsMakeCauldron()) return MergeItemType::MakeCauldron;
    return IsActiveMake() ? MergeItemType::Make : MergeItemType::None;
}

bool mgItem::IsMaxLevel() const {
    return Level >= m_uiMerge->GetMaxLevel(Name);
}

bool mgItem::IsActiveMake(int level) const {
    return IsMakeItem() && (level == -1 ? Level : level) >= m_cBook->xMakeLv.AsInt();
}

bool mgItem::IsMakeItem() const {
    return m_cBook && m_cBook->xMakeLv.AsInt() > 0;
}

bool mgItem::IsNormalMake() const {
    return m_cBook && m_cBook->xMakeLv.AsInt() > 3 && m_cBook->xMaxLv.AsInt() > 6;
}

bool mgItem::IsUseEnergyMake() const {
    return m_cBook && m_cBook->xIsEnergy.AsBool();
}

bool mgItem::IsUsePowerMake() const {
    return m_cBook && m_cBook->xIsPower.AsBool();
}

bool mgItem::IsBoostItem() const {
    return m_cBook && m_cBook->xActiveLv.AsInt() > 0;
}

bool mgItem::IsActiveBoostItem() const {
    return IsBoostItem() && Level >= m_cBook->xActiveLv.AsInt();
}

int mgItem::GetSelfLvUp() const {
    return m_cBook ? m_cBook->xSelfLvUp.AsInt() : 0;
}

bool mgItem::IsChestBox() const {
    return m_cBook && m_cBook->xOpenLv.AsInt() == kChest;
}

bool mgItem::IsRandItemBox() const {
    return m_cBook && m_cBook->xOpenLv.AsInt() == kRandomBox;
}

bool mgItem::IsQuestEvent() const {
    return m_cBook && m_cBook->xIsEvent.AsBool();
}

bool mgItem::IsNormalItem() const {
    return m_cBook && m_cBook->IsNormalItem;
}
