#include <algorithm>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include "framework/foundation/random/nvProbability.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/screen/nvBackKey.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/effects/nvFlyEffect.h"
#include "game/board/uiMerge/uiMerge.State.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/orders/mgQuest.h"
#include "game/orders/prefabQuestBonus1.h"
#include "game/orders/tiles/mgCooltimeZero.h"
#include "game/player/EventState.h"
#include "game/tables/events/BoardEventTables.h"

namespace {

mgItem* PieceOf(const mgSlot& slot) {
    return slot.IsVoid() ? nullptr : slot.GetItem();
}

/// The active order rows, left to right as they stand on the bar.
std::vector<mgQuest*> ActiveRowsLeftFirst(const std::vector<Ref<mgQuest>>& rows) {
    std::vector<mgQuest*> active;
    for (mgQuest* row : rows) {
        if (row && row->IsActive() && row->QuestBonus1) active.push_back(row);
    }
    std::ranges::stable_sort(active, {}, [](const mgQuest* row) { return row->Position().x; });
    return active;
}

/// Whether an entry of a bonus's prize table may be drawn: only items of that bonus's own event, and only while
/// the event plays.
bool IsOtherEventsPrize(nvUIEventCenterCommon& events, const std::string& event, const nvProbabilityItem& entry) {
    const std::string owner = events.GetEventNameByItem(entry.sItem);
    return owner.empty() || owner != event || !events.IsPlayEventItem(entry.sItem, true);
}

}  // namespace

// ---- The order bonus of a timed event

void uiMerge::CheckUIEventBonus() {
    const auto& bonuses = GameDataManager::inst()->UIEventBonusManager;
    if (!bonuses || bonuses->Count() == 0) return;

    Player& player = *Player::inst();
    bool giftWaits = false;
    for (const auto& [id, row] : *bonuses) {
        const int state = player.UIEventBonus_CheckEvent(id);
        if (state == EventState::None) continue;
        player.UIEventBonus_CheckDate(id);
        if (state == EventState::Play) {
            const bool stillPinned = !player.UIEventBonus_IsExpired(id) && hasUIEventBonus(row.Event);
            if (!stillPinned) player.UIEventBonus_SetState(id, EventState::Ready);
        } else if (state == EventState::Prepare) {
            giftWaits = true;
        }
    }
    if (giftWaits && !IsOpenActiveUI() && GetQuestActiveNum() > 0) Main::OpenUI("UIEventBonusGift");
}

bool uiMerge::hasUIEventBonus(const std::string& event) const {
    return std::ranges::any_of(m_mgQuest, [&](const mgQuest* row) {
        return row && row->IsActive() && row->QuestBonus1 && row->QuestBonus1->HasEventBonus(event);
    });
}

std::string uiMerge::GetUIEventBonusPrepareID() const {
    const auto& bonuses = GameDataManager::inst()->UIEventBonusManager;
    if (!bonuses) return {};
    const Player& player = *Player::inst();
    for (const auto& [id, row] : *bonuses) {
        if (player.UIEventBonus_IsPrepare(id) && player.UIEventBonus_GetActive(id)) return id;
    }
    return {};
}

std::vector<CSupriseGiftItem> uiMerge::UIEventBonus_Draw(const std::string& bonusId) const {
    const CUIEventBonus* row = Player::inst()->UIEventBonus_GetActive(bonusId);
    const auto events = nvUIEventCenter::inst();
    if (!row || !events || !nvRivetMng::inst()) return {};

    const auto exclude = [&](const nvProbabilityItem& entry) { return IsOtherEventsPrize(*events, row->Event, entry); };
    std::vector<CSupriseGiftItem> gifts;
    for (int order = GetQuestActiveNum(); order > 0; --order) {
        const nvProbabilityItemPtr drawn = nvRivetMng::inst()->GetProbabilityFiltered(row->Rate, 0, exclude);
        if (!drawn || drawn->sItem.empty()) continue;
        CSupriseGiftItem& gift = gifts.emplace_back();
        gift.xItem = nvEncrypt(drawn->sItem);
        gift.xNum = nvEncrypt(std::max(1, drawn->nNum));
    }
    return gifts;
}

int uiMerge::StartUIEventBonus(const std::string& bonusId, const std::vector<CSupriseGiftItem>& gifts) {
    Player& player = *Player::inst();
    if (!player.UIEventBonus_GetActive(bonusId) || !player.UIEventBonus_IsPrepare(bonusId)) return 0;

    player.UIEventBonus_SetState(bonusId, EventState::Start);
    const int64_t endTime = player.UIEventBonus_EndTimer(bonusId);
    const std::vector<mgQuest*> rows = ActiveRowsLeftFirst(m_mgQuest);
    const size_t pairs = std::min(rows.size(), gifts.size());
    for (size_t i = 0; i < pairs; ++i) {
        const CSupriseGiftItem& gift = gifts[i];
        const std::string id = gift.xItem.AsString();
        prefabQuestBonus1& strip = *rows[i]->QuestBonus1;
        strip.AddItem(id, gift.xNum.AsInt(), endTime, 0, QuestBonus1ItemType::UIEventBonus, true);
        const auto events = nvUIEventCenter::inst();
        FlyGift(gift, events ? events->GetSprite(id) : GetSprite(id), strip, "rb_get", SupriseGiftItemFlyEffect);
    }
    m_bChanged = true;
    return static_cast<int>(pairs);
}

void uiMerge::FlyGift(const CSupriseGiftItem& gift, SpriteHandle sprite, prefabQuestBonus1& strip,
                      const std::string& sound, const FlySettings& settings) {
    const Ref<Node> copy = m_prefabFlyEffectItem.NewPrefab(gift.Position.x, gift.Position.y);
    const Ref<nvFlyEffect> icon = copy ? copy->GetComponent<nvFlyEffect>() : nullptr;
    if (!icon) {
        strip.Refresh();
        return;
    }
    copy->SetScale(gift.Scale);
    icon->SetSprite(std::move(sprite));
    const Ref<prefabQuestBonus1> target(&strip);
    icon->SetFly(strip.GetNode(),
                 Owned(this,
                       [sound, target] {
                           GameSnd::Play(sound);
                           if (target) target->Refresh();
                       }),
                 settings);
}

// ---- The no-cooldown boost

bool uiMerge::CooltimeZero_IsActive() const {
    return Player::inst()->CooltimeZero_IsActive();
}

void uiMerge::CooltimeZero_Refresh() {
    const bool active = CooltimeZero_IsActive();
    for (mgSlot* slot : m_listSlot) {
        mgItem* piece = PieceOf(*slot);
        if (piece && piece->IsCooltimeZeroTarget()) piece->SetCooltimeZeroMode(active);
    }
}

void uiMerge::CooltimeZero_CheckEvent() {
    if (CooltimeZero) CooltimeZero->CheckEvent();
}

void uiMerge::CooltimeZero_CheckPopUp() {
    if (CooltimeZero) CooltimeZero->CheckPopUp();
}

void uiMerge::CooltimeZero_Effect() {
    struct Target {
        Ref<mgItem> piece;
        Vec2 home;
    };
    Main::LockScreen();
    std::vector<Target> targets;
    Vec2 centre;
    for (mgSlot* slot : m_listSlot) {
        mgItem* piece = PieceOf(*slot);
        if (!piece || !piece->IsCooltimeZeroTarget()) continue;
        targets.push_back({Ref<mgItem>(piece), slot->Position()});
        centre += slot->Position();
    }
    if (targets.empty()) {
        Main::UnLockScreen();
        return CooltimeZero_Refresh();
    }
    centre = centre * (1.f / static_cast<float>(targets.size()));
    std::ranges::stable_sort(targets, {}, [&](const Target& target) { return Distance(target.home, centre); });

    // A piece that leaves the board on the way never comes back to say so; the longest run ends the lock as well.
    struct Run {
        int left = 0;
        bool over = false;
    };
    auto run = std::make_shared<Run>(Run{static_cast<int>(targets.size())});
    auto finish = Owned(this, [this, run] {
        if (std::exchange(run->over, true)) return;
        Main::UnLockScreen();
        CooltimeZero_Refresh();
    });
    auto oneBack = [run, finish]() mutable {
        if (--run->left <= 0) finish();
    };
    Tween::DelayedCall(this, static_cast<float>(targets.size() - 1) * 0.1f + 0.7f + 0.8f + 0.25f, finish);
    for (size_t i = 0; i < targets.size(); ++i) {
        Node* node = targets[i].piece->GetNode();
        Tween::KillAll(node);
        node->SetPosition(targets[i].home);
        node->SetScale(1);
        Tween::Scale(node, 1.8f, 0.7f)
            .SetEase(Ease::OutBack)
            .SetDelay(static_cast<float>(i) * 0.1f)
            .OnStart(node, [node] { node->SetAsLastSibling(); })
            .OnComplete(node, [node, oneBack]() mutable {
                Tween::Scale(node, 1, 0.8f).SetEase(Ease::OutBack).OnComplete(node, oneBack);
            });
    }
}

// ---- Where the item book's producer is

void uiMerge::MakerHighlight_Effect(const std::string& chain) {
    if (chain.empty()) return;
    for (auto slot = m_listSlot.rbegin(); slot != m_listSlot.rend(); ++slot) {
        mgItem* piece = PieceOf(**slot);
        if (!piece || piece->IsSeal() || !(*slot)->IsActiveMake() || (*slot)->GetName() != chain) continue;
        Node* node = piece->GetNode();
        Tween::KillAll(node);
        node->SetPosition((*slot)->Position());
        node->SetScale(1);
        Tween::Jump(node, (*slot)->Position(), 0.2f, 2, 0.7f).SetEase(Ease::OutQuad).OnStart(node, [node] {
            node->SetAsLastSibling();
        });
        Tween::Scale(node, 1.2f, 0.175f).SetEase(Ease::OutQuad).SetLoops(4, LoopType::Yoyo);
    }
}

// ---- For testers

void uiMerge::OnClickTestUIEventBonus() {
    const auto& bonuses = GameDataManager::inst()->UIEventBonusManager;
    Player& player = *Player::inst();
    for (const auto& [id, row] : *bonuses) {
        if (!player.UIEventBonus_GetActive(id)) continue;
        player.UIEventBonus_CheckEvent(id);
        player.UIEventBonus_SetState(id, EventState::Prepare);
        return Main::OpenUI("UIEventBonusGift");
    }
    Log::Warning("UIEProb: {} ({}:{})", Format("order gift test: no row can be opened ({0} rows)", bonuses->Count()),
                 __FILE__, __LINE__);
    GameSnd::Play("alert");
}
