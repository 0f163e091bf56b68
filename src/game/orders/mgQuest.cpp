#include "game/orders/mgQuest.h"

#include "engine/animation/Rig.h"
#include "engine/core/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/motion/nvScalePumpLoop.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/orders/mgQuestItem.h"
#include "game/orders/prefabQuestBonus1.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/orders/OrderTables.h"

REGISTER_COMPONENT(mgQuest, Component);
REGISTER_COMPONENT(mgMainQuest, mgQuest);
REGISTER_COMPONENT(mgSubQuest, mgQuest);

namespace {

/// Reward icons lie in a heap, three to a line, with the lines running to and fro.
Vec2 HeapPosition(int icon) {
    const int line = icon / 3;
    const auto place = static_cast<float>(icon % 3);
    const float x = line % 2 == 0 ? (place - 1.5f) * 20 : 20 - place * 20;
    return {x + 25, static_cast<float>(line) * 15};
}

}  // namespace

void mgQuest::Describe(Schema<mgQuest>& schema) {
    schema.Optional("QuestBonus1", &mgQuest::QuestBonus1)
        .Field("GuestRig", &mgQuest::GuestRig)
        .Field("GuestEffect", &mgQuest::GuestEffect)
        .Field("GuestScalePump", &mgQuest::GuestScalePump)
        .Field("ClearButton", &mgQuest::ClearButton)
        .Field("RewardGoldText", &mgQuest::RewardGoldText)
        .Field("RewardGoldGroup", &mgQuest::RewardGoldGroup)
        .Field("RewardItemPrefab", &mgQuest::RewardItemPrefab)
        .Field("RewardItemGroup", &mgQuest::RewardItemGroup)
        .Field("ExpImage", &mgQuest::ExpImage)
        .Optional("QuestIDText", &mgQuest::QuestIDText)
        .Field("IsSubQuest", &mgQuest::IsSubQuest)
        .Handler("OnClickClearQuest", &mgQuest::OnClickClearQuest)
        .Handler("OnClickTestClearQuest", &mgQuest::OnClickTestClearQuest);
}

void mgQuest::Set(uiMerge* board) {
    m_mgQuestItem = GetNode()->GetComponentsInChildren<mgQuestItem>(Inactive::Include);
    SetActive(false);

    const Vec2 guest = GuestRig->GetNode()->LocalPosition();
    m_vec3GuestManPos = guest + Vec2{0, board->GuestManRigY};
    m_vec3GuestGirlPos = guest + Vec2{0, board->GuestGirlRigY};
    GuestScalePump->Stop();
    InitQuestBonus({});
    m_cQuest = nullptr;
}

void mgQuest::SetQuest(CQuest* order) {
    m_cQuest = order;
    m_bRewardOk = m_ready = false;
    PopIn();
    ClearButton->SetActive(false);
    ShowGuest();
    if (QuestIDText) {
        QuestIDText->SetActive(Main::IsTestMode());
        QuestIDText->SetText(order->ID);
    }
    ShowAskedItems();

    const Pay pay = PayOf(*order);
    ShowPay(pay);
    if (pay.item) UnlockSpecialOrders(pay.item->xID.AsString());

    QuestMakeNo = Board().GetQuestMakeNo();
    QuestOKNo = 0;
    CheckQuest();
    RefreshBonus1();
}

int mgQuest::GuestSeed(std::string_view orderId) {
    uint32_t hashes[2] = {5381, 5381};
    size_t index = 0;
    for (const char16_t unit : Strings::ToUtf16(orderId)) {
        uint32_t& hash = hashes[index++ % 2];
        hash = hash * 33 ^ unit;
    }
    return static_cast<int>(hashes[0] + hashes[1] * 1566083941u);
}

void mgQuest::ShowGuest() {
    if (m_cQuest->Guest.empty()) {
        m_cRand.Seed(static_cast<uint32_t>(GuestSeed(m_cQuest->ID)));
        const auto drawn = nvRivetMng::inst()->GetProbability("order_guest", Board().GetQuestLevel(), &m_cRand);
        m_cQuest->Guest = drawn ? drawn->sItem : GuestRig->Skin();
    }
    Main::ChangeCharacterSkin(GuestRig, m_cQuest->Guest);
    GuestRig->Play("idle", true);
    GuestRig->GetNode()->SetLocalPosition(Main::IsCharacterMan(GuestRig) ? m_vec3GuestManPos : m_vec3GuestGirlPos);
    GuestEffect->SetActive(false);
    GuestScalePump->Stop();
    Player::inst()->CheckMergeFindFlag(m_cQuest->Guest);
}

void mgQuest::ShowAskedItems() {
    GetNode()->SetAsLastSibling();
    for (size_t i = 0; i < m_mgQuestItem.size(); ++i) {
        if (i < m_cQuest->xOrderItems.size()) {
            m_mgQuestItem[i]->SetQuest(m_cQuest->xOrderItems[i]);
        } else {
            m_mgQuestItem[i]->InitQuest();
        }
    }
}

mgQuest::Pay mgQuest::PayOf(const CQuest& order) const {
    const std::vector<nvItemPtr>& items = order.xRewardItems;
    if (!IsSubQuest) return {order.xRewardGold.AsInt(), items.empty() ? nullptr : items[0]};
    if (items.empty()) return {};
    const bool paysPiece = items.size() > 1 && items[1]->xID.AsString().size() >= 3;
    return {items[0]->xNum.AsInt(), paysPiece ? items[1] : nullptr};
}

void mgQuest::ShowPay(const Pay& pay) {
    if (!IsSubQuest) ExpImage->SetSprite(Board().GetSprite(Board().IsMainBoard() ? "gold" : "mexp"));
    RewardGoldGroup->SetActive(pay.amount > 0);
    RewardGoldText->SetText(nvInteger::ToComma(pay.amount));

    RewardItemGroup->SetActive(pay.item != nullptr);
    if (!pay.item) return;
    nvTransform::AllHideChilds(RewardItemGroup);
    for (int n = 0; n < pay.item->xNum.AsInt(); ++n) {
        const Ref<Image> icon = nvTransform::GetOrNewComponent<Image>(RewardItemGroup, n, RewardItemPrefab);
        icon->SetActive(true);
        icon->SetSprite(Board().GetSprite(pay.item->xID.AsString()));
        icon->GetNode()->SetLocalPosition(HeapPosition(n));
        icon->GetNode()->SetAsFirstSibling();
    }
}

void mgQuest::CheckQuest() {
    if (!IsActive() || m_bRewardOk) return;
    const bool ready = IsAllQuestItemReady();
    if (std::exchange(m_ready, ready) != ready) ShowReady(ready);
}

bool mgQuest::IsAllQuestItemReady() const {
    // No early way out: every slot has a tick to bring up to date.
    bool ready = true;
    for (const Ref<mgQuestItem>& slot : m_mgQuestItem) {
        if (slot->IsQuest()) ready &= slot->CheckQuest();
    }
    return ready;
}

void mgQuest::ShowReady(bool ready) {
    GuestEffect->SetActive(ready);
    GuestScalePump->SetPlay(ready);
    GuestRig->Play(ready ? "happy" : "idle", true);
    // The serve button stands where the order shows what it pays: the pay comes back when the order is short again.
    if (ready) {
        RewardGoldGroup->SetActive(false);
        RewardItemGroup->SetActive(false);
    } else if (m_cQuest) {
        ShowPay(PayOf(*m_cQuest));
    }
    if (!ready) {
        QuestOKNo = 0;
        QuestMakeNo = GetNode()->SiblingIndex();
        Vanish(ClearButton, 0.2f);
        return;
    }

    QuestOKNo = Board().GetQuestMakeNo();
    Appear(ClearButton, 1, 0.5f).SetDelay(0.4f);
    Board().AutoAlignQuest(false, GetNode(), 0.75f);
    if (const std::string story = "quest_make" + m_cQuest->ID; Main::IsPlayableStory(story)) {
        Main::CheckTutorial();
        Main::StartStory(story);
    }
}

void mgQuest::InitQuest() {
    if (m_bRewardOk) AbandonDelivery();
    m_cQuest = nullptr;
    SetActive(false);
    for (const Ref<mgQuestItem>& slot : m_mgQuestItem) slot->InitQuest();
}

std::string mgQuest::GetQuestID() const {
    return m_cQuest ? m_cQuest->ID : "";
}

bool mgQuest::IsQuestItem(const std::string& id) const {
    const auto asksForIt = [&](const Ref<mgQuestItem>& slot) { return slot->IsQuest() && slot->GetID() == id; };
    return m_cQuest && std::ranges::any_of(m_mgQuestItem, asksForIt);
}

int mgQuest::GetBonusNo() const {
    return QuestBonus1 ? QuestBonus1->No : 0;
}

void mgQuest::InitQuestBonus(const std::string& keyPrefix) {
    if (QuestBonus1) QuestBonus1->Init(keyPrefix);
}

void mgQuest::RefreshBonus1() {
    if (!IsActive() || !QuestBonus1) return;
    RegistEventItems();
    QuestBonus1->Refresh();
}

bool mgQuest::IsSupriseCapsule() const {
    return IsActive() && QuestBonus1 && QuestBonus1->SupriseCapsule();
}
