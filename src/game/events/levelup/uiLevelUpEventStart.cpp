#include "game/events/levelup/uiLevelUpEventStart.h"

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/passes/slotCompleteItem.h"
#include "game/player/EventState.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/items/RewardTables.h"
#include "game/tables/town/TownTables.h"
#include "game/town/Floors.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(uiLevelUpEventStart, GamePopup);
REGISTER_COMPONENT(uiLevelUpEventEnd, GamePopup);

void uiLevelUpEventStart::Describe(Schema<uiLevelUpEventStart>& schema) {
    schema.Optional("TitleText", &uiLevelUpEventStart::TitleText)
        .Field("HelpText", &uiLevelUpEventStart::HelpText)
        .Field("EventImage", &uiLevelUpEventStart::EventImage)
        .Field("EventTimer", &uiLevelUpEventStart::EventTimer)
        .Optional("TitleList", &uiLevelUpEventStart::TitleList)
        .Handler("OnClickClose", &uiLevelUpEventStart::OnClickClose)
        .Handler("OnClickStart", &uiLevelUpEventStart::OnClickStart);
}

void uiLevelUpEventStart::Open() {
    show();
    Player& player = *Player::inst();
    m_sEventID = player.LvUpEvt_id.AsString();
    if (TitleList) nvTransform::AllHideChildsIndexOf(TitleList, m_sEventID);
    HelpText->SetText(Format(nvLangMng::GetText("HELP_EVENT_HOWTO"), nvLangMng::GetText("CEVENTNAME_" + m_sEventID)));
    EventImage->SetSprite(Main::GetSprite(m_sEventID));
    EventTimer->SetTimer(player.LvUpEvt_edate.AsLong());
}

void uiLevelUpEventStart::OnClickClose() {
    // A ready event's popup is left only through its button.
    if (Player::inst()->LvUpEvt_state.AsInt() == EventState::Ready) return;
    OnClose();
}

void uiLevelUpEventStart::OnClickStart() {
    OnClose();
    Player& player = *Player::inst();
    if (player.LvUpEvt_state.AsInt() == EventState::Ready) {
        player.LvUpEvt_state.SetInt(EventState::Start);
        player.Save();
    }
    if (Main::IsUIVisible("Lobby"))
        if (const Ref<uiLobby> lobby = Main::LobbyUI()) lobby->GoLevelUpEventMerge();
}

void uiLevelUpEventEnd::Describe(Schema<uiLevelUpEventEnd>& schema) {
    schema.Field("RewardGroup", &uiLevelUpEventEnd::RewardGroup)
        .Handler("OnClickReward", &uiLevelUpEventEnd::OnClickReward);
}

void uiLevelUpEventEnd::Open() {
    show();
    const CShop* shop = Floors::Shop(Floors::Id(Player::inst()->GetFloor()));
    m_jsonReward = shop ? shop->xRewardItems : std::vector<nvItemPtr>{};
    if (m_jsonReward.empty()) return;
    // A piece a row, whatever count the row carries.
    nvTransform::RecycleChilds<slotCompleteItem>(RewardGroup, m_jsonReward, [](auto& slot, const nvItemPtr& reward) {
        slot.SetItem(reward->xID.AsString(), 1);
    });
}

void uiLevelUpEventEnd::OnClickReward() {
    GameSnd::Play("click");
    Main::ExceptionLog("uiResultPlace::Close");
    Close();
    if (m_jsonReward.empty()) return;
    CChestItemManager& chests = *GameDataManager::inst()->ChestItemManager;
    for (const nvItemPtr& reward : std::exchange(m_jsonReward, {}))
        Player::inst()->xQInven->Insert(chests.ResolveInstantDraw(reward->xID.AsString()), 0, true);
    Player::inst()->Save();
    if (const Ref<uiLobby> lobby = Main::LobbyUI()) lobby->CompleteFloorRewardBonus(RewardGroup.Get(), false);
}
