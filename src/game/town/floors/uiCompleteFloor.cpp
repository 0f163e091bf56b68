#include "game/town/floors/uiCompleteFloor.h"

#include "engine/animation/Rig.h"
#include "engine/core/Format.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/orders/mgQuestReward.h"
#include "game/passes/slotCompleteItem.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/RewardTables.h"
#include "game/tables/town/TownTables.h"
#include "game/town/Floors.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(uiCompleteFloor, GamePopup);

namespace {

int CountOf(const nvItem& reward) {
    return std::max(reward.xNum.AsInt(), Main::Num1());
}

}  // namespace

void uiCompleteFloor::Describe(Schema<uiCompleteFloor>& schema) {
    schema.Field("ManagerRig", &uiCompleteFloor::ManagerRig)
        .Field("GuestRig", &uiCompleteFloor::GuestRig)
        .Field("NameText", &uiCompleteFloor::NameText)
        .Field("RewardGroup", &uiCompleteFloor::RewardGroup)
        .Field("IsRewardReverse", &uiCompleteFloor::IsRewardReverse)
        .Handler("OnClickReward", &uiCompleteFloor::OnClickReward);
}

void uiCompleteFloor::Open() {
    show();
    const std::string floor = Floors::Id(Player::inst()->GetFloor());
    const CShop* shop = Floors::Shop(floor);
    m_rewards = shop ? shop->xRewardItems : std::vector<nvItemPtr>{};
    nvTransform::RecycleChilds<slotCompleteItem>(RewardGroup, m_rewards, [](auto& slot, const nvItemPtr& reward) {
        slot.SetItem(reward->xID.AsString(), CountOf(*reward));
    });
    // The gifts go to the board's reward box, which a new player sees only from level 1.
    const char* about = mgQuestReward::IsShownToPlayer() ? "FLOOR_DONE_ABOUT" : "FLOOR_DONE_ABOUT_LATER";
    NameText->SetText(Format(nvLangMng::GetText(about), nvLangMng::GetText("SHOP_" + floor)));

    Main::SetManagerSkin(ManagerRig, Floors::ManagerId(floor));
    if (shop) Main::SetGuestSkin(GuestRig, shop->Guest);
    for (const Ref<Rig>& figure : {ManagerRig, GuestRig}) figure->Play("happy", true);
}

void uiCompleteFloor::OnClickReward() {
    Close();
    GameSnd::Play("levelup_reward_b");
    CChestItemManager& chests = *GameDataManager::inst()->ChestItemManager;
    for (const nvItemPtr& reward : m_rewards)
        for (int unit = 0; unit < CountOf(*reward); ++unit)
            Player::inst()->xQInven->Push(chests.ResolveInstantDraw(reward->xID.AsString()));
    Main::LobbyUI()->CompleteFloorRewardBonus(RewardGroup, IsRewardReverse);
}
