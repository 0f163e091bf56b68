#include "game/board/MergeBoard.h"

#include <algorithm>
#include <ranges>

#include "engine/animation/Tween.h"
#include "engine/core/Strings.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Time.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/services/G.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/feedback/BoardEffects.h"
#include "game/board/mgItem/mgItem.h"
#include "game/board/mgSlot/mgSlot.h"
#include "game/board/popups/uiActionReward.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyDiamond.h"
#include "game/player/money/MoneyGold.h"
#include "game/player/money/MoneyPanel.h"
#include "game/player/money/MoneyStar.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/items/ProducerTables.h"
#include "game/tables/items/RewardTables.h"

namespace {

constexpr std::string_view kBonusChargesKey = "MakeHP_bonus";
constexpr float kGlowFadeSeconds = 0.2f;

GameDataManager& Tables() {
    return *GameDataManager::inst();
}

bool IsFree(const mgSlot& slot, bool self) {
    return slot.IsVoid(self) && !slot.IsClose() && !slot.IsNoExtend();
}

bool IsInList(std::string_view list, std::string_view entry) {
    return Strings::Contains(list, "," + std::string(entry) + ",");
}

}  // namespace

mgSlot* MergeBoard::GetSlot(int no) const {
    return no >= 0 && no < std::ssize(m_listSlot) ? m_listSlot[no].Get() : nullptr;
}

mgSlot* MergeBoard::GetVoidSlot(Vec2 position, bool self) const {
    // Distances that differ only by rounding are equal, and then the higher number wins.
    constexpr float kRounding = 1e-4f;
    mgSlot* nearest = nullptr;
    float least = 9999999;
    for (mgSlot* slot : std::views::reverse(m_listSlot)) {
        if (!IsFree(*slot, self)) continue;
        const float distance = Distance(position, slot->Position());
        if (distance + kRounding >= least) continue;
        least = distance;
        nearest = slot;
    }
    return nearest;
}

int MergeBoard::GetVoidSlotNum() const {
    return static_cast<int>(std::ranges::count_if(m_listSlot, [](const mgSlot* slot) { return IsFree(*slot, false); }));
}

const CBook* MergeBoard::GetBook(const std::string& chain) const {
    return Tables().BookManager->GetBook(chain);
}

const CBookItemCustom* MergeBoard::GetBookItemCustom(const std::string& id) const {
    return Tables().BookItemCustomManager->GetBookItemCustom(id);
}

const CBookItemReward* MergeBoard::GetItemReward(const std::string& id) const {
    return Tables().BookItemRewardManager->GetBookItemReward(id);
}

const CChestItem* MergeBoard::GetChestItem(const std::string& id) const {
    return Tables().ChestItemManager->GetChestItem(id);
}

const CMakeLevel* MergeBoard::GetMakeLevel(int level, const std::string& id) const {
    const CMakeLevel* own = Tables().MakeLevelManager->GetMakeLevel(id);
    return own ? own : Tables().MakeLevelManager->GetMakeLevel(std::to_string(level));
}

int MergeBoard::GetMaxLevel(const std::string& chain) const {
    const CBook* book = GetBook(chain);
    return book ? book->xMaxLv.AsInt() : 0;
}

bool MergeBoard::IsMake(const std::string& chain) const {
    const CBook* book = GetBook(chain);
    return book && book->xMakeLv.AsInt() > 0;
}

bool MergeBoard::IsActiveMake(const std::string& chain, int level) const {
    return IsMake(chain) && level >= GetBook(chain)->xMakeLv.AsInt();
}

bool MergeBoard::IsNormalItem(const std::string& chain) const {
    return Tables().BookManager->IsNormalItem(chain);
}

bool MergeBoard::IsAllNormalItem(const mgSlot* slot, bool withProducers) const {
    if (!slot || slot->IsVoid()) return false;
    const std::string chain = slot->GetName();
    if (IsNormalItem(chain)) return true;
    return withProducers && IsMake(chain) && !IsActiveMake(chain, slot->GetLevel()) && IsSellableMakeItem(slot, 0);
}

int MergeBoard::IsMaxPoint(const std::string& id, const std::string&, int) const {
    const CBookItemReward* reward = GetItemReward(id);
    return reward && reward->IsMaxLv ? reward->xPoint.AsInt() : 0;
}

bool MergeBoard::IsSellableMakeItem(const mgSlot* slot, int minLevel) const {
    const std::string chain = slot->GetName();
    if (Strings::Contains("camera|wool", chain)) return true;
    const int level = std::max(slot->GetLevel(), minLevel);
    return std::ranges::any_of(m_listSlot, [&](const mgSlot* other) {
        return other != slot && other->IsDragItem() && other->GetLevel() >= level && other->GetName() == chain;
    });
}

bool MergeBoard::IsMakeHPUniqBonus(const std::string& id) const {
    return IsInList(Player::DB2->GetString(kBonusChargesKey, ","), id);
}

void MergeBoard::AddMakeHPUniqBonus(const std::string& id) {
    Player::DB2->SetString(kBonusChargesKey, Player::DB2->GetString(kBonusChargesKey, ",") + id + ",");
}

void MergeBoard::UnLockChestBox(mgSlot* slot) {
    slot->GetItem()->SetLock(false);
    slot->GetItem()->SetChestBox();
    slot->SelectItem(true, false);
    OnChangeBoardSlot();
    GameSnd::Play("chest_unlock");
}

bool MergeBoard::IsSelectSlot(const mgSlot* slot) const {
    return m_selectSlot && m_selectSlot.Get() == slot;
}

// ---- Feedback

void MergeBoard::BindFeedback(BoardEffects* effects, Node* selectFrame, Graphic* hitGlow) {
    m_effects = effects;
    m_selectFrame = selectFrame;
    m_hitGlow = hitGlow;
}

void MergeBoard::EffectText(std::string_view message, Vec2 position, bool consecutively) {
    m_effects->ShowText(message, position, consecutively);
}

void MergeBoard::HideEffectText(std::string_view code) {
    m_effects->HideText(code);
}

bool MergeBoard::Effect(std::string_view name, Vec2 position, std::optional<std::string_view> sound) {
    return m_effects->Effect(name, position, sound);
}

void MergeBoard::SelectItem(Vec2 position, mgSlot* slot) {
    Node* frame = m_selectFrame;
    frame->SetActive(true);
    Tween::KillAll(frame);
    frame->SetScale(slot->IsMaxLevel() ? 1 : 0.75f);
    if (!slot->IsMaxLevel()) {
        Tween::Scale(frame, 1.f, 0.25f).SetEase(Ease::OutBack, 3.5f).OnComplete(this, [frame] {
            Tween::Scale(frame, 1.05f, 0.75f).SetEase(Ease::InOutCubic).SetLoops(Tween::Forever, LoopType::Yoyo);
        });
    }
    const bool mergeable = slot->IsMerge() && !slot->IsFixed();
    frame->Child(0)->SetActive(!mergeable);
    frame->Child(1)->SetActive(mergeable);
    frame->SetPosition(position);
    // A piece that lands by itself must not end a drag that is under way.
    if (m_dragItem && !m_dragItem->IsBeginDrag()) m_dragItem = nullptr;
    m_selectSlot = slot;
}

void MergeBoard::UnSelectItem() {
    Tween::KillAll(m_selectFrame);
    m_selectFrame->SetActive(false);
}

void MergeBoard::JoinHitEffect(Vec2 position) {
    Graphic* glow = m_hitGlow;
    glow->SetActive(true);
    glow->GetNode()->SetPosition(position);
    Tween::KillAll(glow);
    glow->SetColor(Color::White().WithAlpha(0));
    Tween::Fade(glow, 1, kGlowFadeSeconds);
}

void MergeBoard::UnJoinHitEffect() {
    Graphic* glow = m_hitGlow;
    if (!glow->ActiveSelf()) return;
    Tween::KillAll(glow);
    Tween::Fade(glow, 0, kGlowFadeSeconds).OnComplete(this, [glow] { glow->SetActive(false); });
}

// ---- Rewards

bool MergeBoard::PayPoints(const CBookItemReward& row, Vec2 from) const {
    const int amount = row.xPoint.AsInt();
    switch (row.Reward) {
        case RewardType::Gold: Money->Gold->Add(from, amount); return true;
        case RewardType::Energy: Money->Add("energy", amount, from); return true;
        case RewardType::Diamond: Money->Diamond->Add(from, amount); return true;
        case RewardType::Star: Star ? Star->Add(from, amount) : Player::inst()->AddStar(amount); return true;
        default: return false;
    }
}

bool MergeBoard::PlayRewardScene(const std::string& scene, const mgSlot& slot, Action reward) {
    const auto popup = Main::GetUI<uiActionReward>("ActionReward");
    return popup && popup->Open(scene, slot.Position(), std::move(reward));
}

void MergeBoard::HoldForRewardScene(mgSlot& slot, float pulse) {
    slot.GetItem()->SetSquashLoop(true, 0.16f, pulse);
    StopAutoHint(true);
    slot.SetDragFail();
    HideEffectText("max_level");
    HideEffectText("get");
}

void MergeBoard::NewItem(Vec2 position) {
    if (Player::inst()->GetLevel() < 1) return;
    const Vec2 below = position - Vec2{0, 0.37f};
    HideEffectText("max_level");
    EffectText("#newitem", below);
    Effect("NewItem", below, "new_item");
}

// ---- Cauldrons

void MergeBoard::AddMakePopItem(mgItem* piece) {
    auto& waiting = m_listMakePopItem;
    if (std::ranges::find(waiting, piece, &Ref<mgItem>::Get) == waiting.end()) waiting.push_back(piece);
}

void MergeBoard::RemoveMakePopItem(mgItem* piece) {
    std::erase_if(m_listMakePopItem, [piece](const mgItem* waiting) { return waiting == piece; });
}

void MergeBoard::CheckMakePopItem() {
    // A pooled piece may have become something else since it was listed.
    std::erase_if(m_listMakePopItem,
                  [](const mgItem* piece) { return !piece->ActiveSelf() || !piece->IsMakePopItem(); });
    const std::vector<Ref<mgItem>> waiting = m_listMakePopItem;
    for (mgItem* cauldron : std::views::reverse(waiting)) {
        if (!cauldron->MakePopCauldron()) return;
    }
}

bool MergeBoard::PayRewardOnTap(mgSlot* slot, Action reward, float pulse) {
    const CBookItemReward* row = GetItemReward(slot->GetID());
    if (!row || !row->IsGetPoint()) return false;
    if (row->ActionTabTab.empty()) {
        reward();
        return true;
    }
    HoldForRewardScene(*slot, pulse);
    return PlayRewardScene(row->ActionTabTab, *slot, std::move(reward));
}

bool MergeBoard::PayRewardOnMerge(mgSlot* slot, Action reward, float pulse) {
    const CBookItemReward* row = GetItemReward(slot->GetID());
    if (!row || !row->IsGetPoint()) return false;
    if (!row->ActionMerge.empty() && PlayRewardScene(row->ActionMerge, *slot, std::move(reward))) {
        HoldForRewardScene(*slot, pulse);
    }
    return true;
}

// ---- Boosters in hand

void MergeBoard::MarkBoostTargets(mgSlot* dragged) {
    m_nBoostInActiveNum = 0;
    if (!dragged->GetItem()->IsActiveBoostItem()) return;
    for (mgSlot* other : std::views::reverse(m_listSlot)) {
        if (other == dragged || other->IsVoid()) continue;
        const int answer = other->BeginBoostMerge(dragged);
        if (answer != mgSlot::PlainMerge) ++m_nBoostInActiveNum;
        other->SetBoostMerge(answer != mgSlot::NoMerge);
    }
}

void MergeBoard::EndBoostTargets(mgSlot* dragged) {
    // Also when every other piece was an equal booster, since those show their level too.
    if (!GetBoostMode() && !dragged->GetItem()->IsActiveBoostItem()) return;
    for (mgSlot* other : m_listSlot) {
        if (other != dragged && !other->IsVoid()) other->EndBoostMerge(dragged);
    }
}

// ---- Hold-to-make and the shake

void MergeBoard::AutoMaker::Start(mgSlot* slot) {
    Slot = slot;
    State = Step::Holding;
    Timer = Delay;
}

void MergeBoard::AutoMaker::Stop() {
    Slot = nullptr;
    State = Step::Idle;
}

void MergeBoard::StepAutoMake(AutoMaker& maker) {
    if (maker.Delay <= 0 || !maker.Slot || maker.State == AutoMaker::Step::Idle) return;
    if (maker.State != AutoMaker::Step::Making) {
        maker.Timer -= Time::Delta();
        if (maker.Timer > 0) return;
        if (std::exchange(maker.State, AutoMaker::Step::Making) != AutoMaker::Step::Holding) return;
        maker.Slot->StartAutoMake();
        // One more than the energy, so that the last try opens the shop.
        maker.Left = std::min(GetVoidSlotNum(), Energy->Energy() + 1);
        return;
    }
    if (maker.Left-- <= 0) {
        ShowBoardSortButton();
        return StopAutoMake();
    }
    HideHelpMakeHand(HelpHandRestarts);
    maker.State = AutoMaker::Step::Pausing;
    maker.Timer = maker.Pause;
    // A used-up producer may have left something else in its cell.
    if (!maker.Slot->IsActiveMake() || !maker.Slot->MakeItem()) StopAutoMake();
}

void MergeBoard::ShakeBody(Node* body, Vec2 rest, float strength, bool boardFull) {
    GameSnd::Play("pingpong", strength);
    Tween::KillAll(body);
    body->SetAnchoredPosition(rest);
    Tween::ShakePosition(body, Vec2{5.6f, 5.6f} * strength, 0.5f, 30, 0);
    if (!boardFull) return;
    // Over the middle of what the board stands in: the main board's stand, which is the screen's middle on a phone
    // of the design's height and keeps to the board on a taller one; a board that is its own node, its own middle.
    const Node* stand = body == GetNode() || !body->Parent() ? body : body->Parent();
    EffectText("#board_full", stand->LocalToWorld(stand->LocalRect().Center()));
}

// ---- Hints

void MergeBoard::FindHintPairs(std::vector<CAutoHint>& into, const std::function<bool(const mgSlot&)>& eligible) const {
    std::vector<mgSlot*> candidates;
    for (mgSlot* slot : std::views::reverse(m_listSlot)) {
        if (!eligible(*slot)) continue;
        for (mgSlot* earlier : candidates) {
            if (!earlier->CheckAutoHint(slot)) continue;
            into.push_back({earlier->GetItem(), slot->GetItem(), earlier->IsFixed() + slot->IsFixed()});
        }
        candidates.push_back(slot);
    }
}

void MergeBoard::RankHints(std::vector<CAutoHint>& hints) {
    G::Shuffle(hints);
    std::ranges::stable_sort(hints, std::greater{}, &CAutoHint::SortRank);
}

void MergeBoard::ShowHint(const CAutoHint& hint) {
    const Vec2 first = hint.ItemA->Position(), second = hint.ItemB->Position();
    hint.ItemA->StartAutoHint(second, false);
    hint.ItemB->StartAutoHint(first, hint.HoldItemB);
}

void MergeBoard::HideHint(std::optional<CAutoHint>& shown) {
    const auto hint = std::exchange(shown, std::nullopt);
    if (!hint) return;
    for (mgItem* piece : {hint->ItemA.Get(), hint->ItemB.Get()}) {
        if (piece && piece->ActiveSelf()) piece->StopAutoHint(true);
    }
}
