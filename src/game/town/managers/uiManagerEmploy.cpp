#include "game/town/managers/uiManagerEmploy.h"

#include "engine/animation/Rig.h"
#include "engine/core/Format.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/town/TownTables.h"
#include "game/town/Floors.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(uiManagerEmploy, GamePopup);

void uiManagerEmploy::Describe(Schema<uiManagerEmploy>& schema) {
    schema.Field("ManagerRig", &uiManagerEmploy::ManagerRig)
        .Field("TitleText", &uiManagerEmploy::TitleText)
        .Field("NameText", &uiManagerEmploy::NameText)
        .Field("PriceText", &uiManagerEmploy::PriceText)
        .Field("BonusText", &uiManagerEmploy::BonusText)
        .Field("PriceGroup", &uiManagerEmploy::PriceGroup)
        .Field("FreeLabel", &uiManagerEmploy::FreeLabel)
        .Field("CloseButton", &uiManagerEmploy::CloseButton)
        .Handler("OnClickEmploy", &uiManagerEmploy::OnClickEmploy);
}

void uiManagerEmploy::onOpen() {
    Open(Floors::Id(Player::inst()->GetFloor()));
}

void uiManagerEmploy::Open(const std::string& floor) {
    const CShop* shop = Floors::Shop(floor);
    if (!shop) return;
    show();
    m_sFloor = floor;
    m_xPrice = shop->xManagerEmploy;

    const std::string manager = Floors::ManagerId(floor);
    const CManagerLevel* firstLevel = GameDataManager::inst()->ManagerLevelManager->GetManagerLevel("lv1");
    Main::SetManagerSkin(ManagerRig, manager);
    ManagerRig->Play("hello", true);
    TitleText->SetText(Floors::Title(floor));
    NameText->SetText(nvLangMng::GetText("CHAR_" + manager));
    PriceText->SetText(nvInteger::ToComma(m_xPrice.AsInt()));
    BonusText->SetText(Format("{0} +{1}", nvLangMng::GetText("MANAGER_BONUS"), firstLevel ? firstLevel->Bonus : 0));
    FreeLabel->SetActive(IsFree());
    PriceGroup->SetActive(!IsFree());
    CloseButton->SetActive(!IsFree());

    Main::StartStory(Format("manager{0}-1", Floors::Number(floor)));
    Player::inst()->CheckMergeFindFlag(manager);
}

bool uiManagerEmploy::IsFree() const {
    return Floors::Number(m_sFloor) <= Main::RvIntCfg("managerFree");
}

void uiManagerEmploy::Close() {
    Main::HideTutorial();
    GamePopup::Close();
}

void uiManagerEmploy::OnBackKeyClicked() {
    if (m_sFloor != "f1") OnClose();
}

void uiManagerEmploy::OnClickEmploy() {
    const Ref<Player> player = Player::inst();
    const std::string manager = Floors::ManagerId(m_sFloor);
    GameSnd::Play("button_hire");
    if (Floors::HasManager(m_sFloor)) return Close();
    if (!IsFree()) {
        if (!player->UseDiamond(m_xPrice)) return;
        Main::BuyItemLog("manager", m_xPrice.AsInt());
        player->Manager_log(manager, m_xPrice.AsInt());
    }
    Close();
    player->Manager_SetLevel(m_sFloor, 1);
    Main::LobbyUI()->CheckManagerEmployLevel();
    Main::StageLog(Format("rs{0}", Floors::Number(m_sFloor)));
    Main::EventLog("hire_manager", Format("{0}f", Floors::Number(m_sFloor)));
    player->CheckMergeFlag("make", manager);
}
