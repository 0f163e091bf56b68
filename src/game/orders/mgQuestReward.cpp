#include "game/orders/mgQuestReward.h"

#include "engine/core/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/effects/nvFlyEffect.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "framework/ui/widgets/nvLongTouchDown.h"
#include "game/board/mgSlot/mgSlot.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/player/Player/Player.h"
#include "game/player/RewardHold.h"
#include "game/shell/Main/Main.h"
#include "game/shell/tutorial/AutoDelayShowHand.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/items/RewardTables.h"

REGISTER_COMPONENT(mgQuestReward, Component);

namespace {

bool IsProducer(const std::string& id) {
    return GameDataManager::inst()->BookManager->IsMakeItem(ChainOf(id));
}

}  // namespace

void mgQuestReward::Describe(Schema<mgQuestReward>& schema) {
    schema.Field("EffImage", &mgQuestReward::EffImage)
        .Field("ItemImage", &mgQuestReward::ItemImage)
        .Field("RewardNumText", &mgQuestReward::RewardNumText)
        .Field("EffItemGroup", &mgQuestReward::EffItemGroup)
        .Field("LongTouchDown", &mgQuestReward::LongTouchDown)
        .Field("JokerTimer", &mgQuestReward::JokerTimer)
        .Handler("OnJokerTimerEnd", &mgQuestReward::OnJokerTimerEnd);
}

nvEncryptItemList& mgQuestReward::Queue() {
    return *Player::inst()->xQInven;
}

std::string mgQuestReward::IdAt(int index) {
    return index >= 0 && index < Queue().Count() ? Queue()[index]->xID.AsString() : "";
}

int mgQuestReward::ShownCount() {
    return RewardHold::Display(RewardHold::KEY_INVEN, Queue().Count());
}

void mgQuestReward::QInven_Add(const std::string& id, bool insert) {
    int count = 1;
    const std::string piece = GameDataManager::inst()->ChestItemManager->ResolveInstantDraw(id, count);
    for (int n = 0; n < std::max(count, 1); ++n) {
        if (IsJoker(piece)) {
            Queue().Insert(piece, NowUnixMinute(), false);
        } else if (insert) {
            Queue().Insert(piece, 0, false);
        } else {
            Queue().Push(piece, 0, false);
        }
    }
}

int mgQuestReward::QInven_TopIndex() {
    const int count = Queue().Count();
    for (int i = 0; i < count; ++i) {
        const std::string id = IdAt(i);
        if (nvUIEventCenter::IsCardPack(id)) return IsJoker(id) ? nvUIEventCenter::PickQuestInvenIndex(Queue(), id) : i;
    }
    for (int i = 0; i < count; ++i) {
        if (IsProducer(IdAt(i))) return i;
    }
    return count - 1;
}

void mgQuestReward::OnEnable() {
    LongTouchDown->OnCallfunc.Subscribe(this, [this] { return OnClickRewardItem(); });
}

void mgQuestReward::OnDisable() {
    if (LongTouchDown) LongTouchDown->OnCallfunc.Unsubscribe(this);
}

void mgQuestReward::Load() {
    if (!std::exchange(m_loaded, true)) {
        m_cAutoDelayShowHand = GetComponentInChildren<AutoDelayShowHand>(Inactive::Include);
        // The icons come from all over the screen: the bar must not clip them, nor the box scale them.
        EffItemGroup->SetParent(Board().GetNode());
        m_prefabRewardItem.init(EffItemGroup, {});
        Queue().OnChangeData.Subscribe(this, [this] { RefreshItem(); });
        RewardHold::OnChanged.Subscribe(this, [this] {
            if (ShownCount() != m_nItemNum) RefreshItem();
        });
    }
    SetActive(false);
    RefreshItem();
}

bool mgQuestReward::IsShownToPlayer() {
    return Player::inst()->GetLevel() >= 1 || Main::IsClearTutorialMask(TutorialMask::Collection);
}

bool mgQuestReward::SetActive() {
    if (!Board().IsMainBoard() || (ActiveSelf() && !m_leaving)) return false;
    PopIn();
    return true;
}

void mgQuestReward::RefreshItem(int count) {
    m_nItemNum = m_nRefNum = 0;
    if (!Board().IsMainBoard() || !IsShownToPlayer()) return SetActive(false);

    QInven_StampJokers();
    if (count < 1) count = ShownCount();
    RewardNumText->SetText(nvInteger::ToComma(count));
    EffImage->SetActive(count > 0);
    ItemImage->SetActive(count > 0);
    if (count < 1) return JokerTimer_Refresh();

    if (SetActive()) Board().AutoAlignQuest();
    m_nItemNum = ShownCount();
    ItemImage->SetSprite(Board().GetSprite(IdAt(QInven_TopIndex())));
    MakeHint_Refresh();
    Appear(ItemImage->GetNode(), 1, 0.3f).SetEase(Ease::OutBack, 3);
    JokerTimer_Refresh();
    JokerExpire_Check();
}

void mgQuestReward::MakeHint_Refresh() {
    if (!m_cAutoDelayShowHand) return;
    if (IsProducer(IdAt(QInven_TopIndex()))) {
        m_cAutoDelayShowHand->ShowHandRepeat();
    } else {
        m_cAutoDelayShowHand->StopHandRepeat();
    }
}

void mgQuestReward::AddItemEffect(const std::string& id, Vec2 position, std::shared_ptr<nvFlyEffectSO> flight,
                                  float delay) {
    if (!Strings::Contains(id, '_')) return;
    if (!m_loaded || !Board().IsMainBoard()) return QInven_Add(id);

    ++m_nRefNum;
    if (Queue().empty() && (!ActiveSelf() || m_leaving)) {
        PopIn(0.3f);
        Board().AutoAlignQuest(true);
    }
    QInven_Add(id);
    const RewardHold::HandlePtr hold = RewardHold::Hold(RewardHold::KEY_INVEN, 1);

    const Ref<nvFlyEffect> icon = m_prefabRewardItem.NewPrefab(position.x, position.y)->GetComponent<nvFlyEffect>();
    icon->SetSprite(Board().GetSprite(id));
    icon->GetNode()->SetScale(0.3f);
    const auto land = Owned(this, [this, icon, hold, id] {
        icon->Hide();
        GameSnd::Play("new_item");
        RewardHold::Release(hold);
        OnIconLanded(id);
    });
    Tween::Scale(icon->GetNode(), 0.8f, 0.2f).SetEase(Ease::OutBack).OnComplete(this, [=, this] {
        icon->SetFly(GetNode(), land, flight, delay);
    });
}

void mgQuestReward::OnIconLanded(const std::string& id) {
    if (m_nRefNum < 1) return;
    if (--m_nRefNum == 0) return RefreshItem();
    RewardNumText->SetText(nvInteger::ToComma(++m_nItemNum));
    ItemImage->SetActive(true);
    ItemImage->SetSprite(Board().GetSprite(id));
}

bool mgQuestReward::OnClickRewardItem() {
    if (Queue().empty()) return false;
    if (m_cAutoDelayShowHand) m_cAutoDelayShowHand->HideHand();
    const int index = QInven_TopIndex();
    return nvUIEventCenter::IsCardPack(IdAt(index)) ? CardPack_OnTap(index) : PlaceOnBoard(index);
}

bool mgQuestReward::PlaceOnBoard(int index) {
    mgSlot* cell = Board().GetVoidSlot(Position());
    if (!cell) {
        Board().ShakeBoard(0.7f, true);
        MakeHint_Refresh();
        return false;
    }

    GameSnd::Play("click_reward_item");
    cell->SetItem(Queue().Remove(index)->xID.AsString(), true, false);
    cell->CheckChest();
    cell->Charge(Position(), 0.8f, true, true, true);
    RefreshAfterUse();
    return true;
}

void mgQuestReward::RefreshAfterUse() {
    RefreshItem();
    if (Queue().empty()) {
        m_leaving = Leave();
        return;
    }
    Tween::KillAll(GetNode());
    Tween::Sequence(GetNode())
        .Append(Tween::Scale(GetNode(), 1.1f, 0.3f).SetEase(Ease::OutBack, 3.5f))
        .Append(Tween::Scale(GetNode(), 1.f, 0.2f).SetEase(Ease::OutBack, 3.5f));
}
