#include "game/board/mini/mgSlotMini.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/Image.h"
#include "framework/foundation/random/nvProbability.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/mgItem/mgItem.h"
#include "game/board/mini/uiMergeMini.h"
#include "game/player/ItemEnergy.h"
#include "game/shell/Main/Main.h"
#include "game/tables/Table.h"

REGISTER_COMPONENT(mgSlotMini, mgSlot);

namespace {
/// A joker on the small board acts on any piece that it fits, up to this level.
constexpr int kJokerReach = 12;
/// The counts by which a bonus row asks for a bubble.
constexpr int kAdvertBubble = -1, kPlainBubble = -2;
/// The highest of the merge notes.
constexpr int kTopComboSound = 12;
}  // namespace

uiMergeMini& mgSlotMini::Mini() const {
    return static_cast<uiMergeMini&>(*m_uiMerge);
}

void mgSlotMini::SetSlotColor(Color color) {
    SlotImage->SetActive(true);
    SlotImage->SetColor(color);
    BackImage->SetActive(false);
}

bool mgSlotMini::IsQuestItem() const {
    return !IsVoid() && GetItem()->IsQuestItem();
}

bool mgSlotMini::KeepsApart(const mgSlot* target) const {
    const auto* cell = static_cast<const mgSlotMini*>(target);
    return !Mini().IsQuestItemMerge && cell->IsQuestItem();
}

bool mgSlotMini::IsMerge() const {
    return mgSlot::IsMerge() && !KeepsApart(this);
}

int mgSlotMini::getBoostCheckLevel(const std::string& boosterId) const {
    return Main::GetIntCfg(Format("{0}{1}Lv", ChainOf(boosterId), LevelOf(boosterId)), LevelOf(boosterId));
}

bool mgSlotMini::IsInReachOf(const mgSlot* booster) const {
    if (booster->GetName() == "joker") return GetLevel() <= kJokerReach;
    return mgSlot::IsInReachOf(booster);
}

void mgSlotMini::DropOnEqual(mgSlot* target) {
    if (KeepsApart(target)) return PushingItem(target);
    mgSlot::DropOnEqual(target);
}

bool mgSlotMini::Tap() {
    if (!IsSelected() && IsQuestItem()) m_uiMerge->EffectText("#get", Position());
    return mgSlot::Tap();
}

void mgSlotMini::ShowLucky() {
    m_uiMerge->EffectText("#lucky", Position());
    GameSnd::Play("item_lucky");
}

mgSlot::BonusDrop mgSlotMini::ChooseBonusDrop(int level, bool) {
    const std::string& table = Mini().MergeBonusRate;
    if (table.empty() || !m_uiMerge->IsNormalItem(GetName()) || !Mini().IsMergeBonus()) return {};
    const auto row = Main::GetRand(table, level);
    if (!row) return {};
    return {.Id = row->sItem,
            .InBubble = row->nNum == kAdvertBubble || row->nNum == kPlainBubble,
            .AllowsAdvert = row->nNum != kPlainBubble};
}

void mgSlotMini::ShowLevelStep(int level, int, bool bMergeSound) {
    // Rising with the level that was merged, up to the highest note.
    if (bMergeSound) GameSnd::Play(Format("m_combo{0}", std::clamp(level - 1, 0, kTopComboSound)));
}

// ---- Producers, chests and cauldrons

bool mgSlotMini::MakeItem() {
    if (!IsCounted() || !IsActiveMake() || m_mgItem->IsMakeCauldron()) return false;
    mgSlot* place = GetVoidSlot(true);
    if (!place || RefuseWithoutCharges() || m_mgItem->GetMakeHP() < 1) return false;

    // Drawn before it is paid for, so that a gap in the tables costs the player nothing.
    const auto row = Main::GetRand(GetName(), GetLevel());
    if (!row || !Strings::Contains(row->sItem, '_')) {
        Main::SendLog("Make", Format("{0}_{1}", GetName(), GetLevel()));
        return false;
    }
    if (m_mgItem->IsUseEnergyMake() && !m_uiMerge->Energy->UseEnergy(Main::Num1())) return false;
    m_mgItem->UpdateMakeGauge(-1);
    SettleDraw(*row, true);
    place->MakeItem(row->sItem, Position());
    return true;
}

bool mgSlotMini::OpenChest() {
    // Opened also with a single content, which it gives as it goes.
    m_mgItem->SetBoxPopItem();
    SetOpened(true);
    m_uiMerge->Effect("OpenChest", Position());
    m_uiMerge->InitAutoHint();
    return true;
}

void mgSlotMini::FeedCauldron(mgSlot* cauldron, bool) {
    const int charges = 1 << std::max(GetLevel() - 1, 0);
    LeaveCount();
    cauldron->GetItem()->SetSquash(1.15f, 0.7f);
    cauldron->GetItem()->Swallow(Lift(), charges);
    GameSnd::Play("cauldron");
    m_uiMerge->EffectText(Format("#cauldron_hp:+{0}", charges), cauldron->Position(), true);
}

void mgSlotMini::PlaceCauldronPop(const std::string& id) {
    // Without room the piece is lost: the small board keeps no reward box.
    if (mgSlot* free = m_uiMerge->GetVoidSlot(Position())) free->MakeItem(id, Position());
}

// ---- Delivery

void mgSlotMini::ClearQuest(Vec2 target, Action onComplete) {
    constexpr float kFlight = 0.7f, kSwell = 0.3f;
    mgItem* piece = TakeForDelivery();
    if (!piece) {
        if (onComplete) onComplete();
        return;
    }
    Node* node = piece->GetNode();
    Tween::Sequence(node)
        .Append(Tween::Scale(node, 2.f, kSwell).SetEase(Ease::OutQuint))
        .Append(Tween::Scale(node, 0.9f, kSwell).SetEase(Ease::OutSine));
    Tween::Move(node, target, kFlight).SetEase(Ease::OutCubic).OnComplete(piece, [piece, onComplete] {
        GameSnd::Play("check");
        piece->Remove();
        if (onComplete) onComplete();
    });
}
