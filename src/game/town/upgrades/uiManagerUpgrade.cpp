#include "game/town/upgrades/uiManagerUpgrade.h"

#include "engine/animation/Rig.h"
#include "engine/render/Effects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/motion/nvScalePumpLoop.h"
#include "game/player/money/MoneyGold.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/town/Floors.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(uiManagerUpgrade, UpgradeScreen);

void uiManagerUpgrade::Describe(Schema<uiManagerUpgrade>& schema) {
    schema.Field("ManagerRig", &uiManagerUpgrade::ManagerRig)
        .Field("GoldEffectList", &uiManagerUpgrade::GoldEffectList)
        .Field("RewardButton", &uiManagerUpgrade::RewardButton)
        .Field("MakeGoldRig", &uiManagerUpgrade::MakeGoldRig)
        .Field("GoldScalePump", &uiManagerUpgrade::GoldScalePump)
        .Field("Shine", &uiManagerUpgrade::Shine)
        .Field("Money", &uiManagerUpgrade::Money)
        .Handler("OnClickRewardGold", &uiManagerUpgrade::OnClickRewardGold)
        .Handler("OnClickCeremony", &uiManagerUpgrade::OnClickCeremony);
}

void uiManagerUpgrade::Open(const std::string& floor, Action onChange) {
    const std::string manager = Floors::ManagerId(floor);
    Show(TimedReward::Gold(floor), std::move(onChange));
    NameText->SetText(nvLangMng::GetText("CHAR_" + manager));
    DescText->SetText(nvLangMng::GetText("DESC_" + manager));
    Main::SetManagerSkin(ManagerRig, manager);
    m_cheer.Rest(*ManagerRig);
}

void uiManagerUpgrade::ShowReady(bool ready) {
    for (const Ref<Node>& glow : GoldEffectList) glow->SetActive(ready);
    MakeGoldRig->SetActive(!ready);
    RewardButton->SetInteractable(ready);
    Shine->SetEnabled(ready);
    if (GoldScalePump->IsPlay() != ready) GoldScalePump->SetPlay(ready);
}

void uiManagerUpgrade::OnClickRewardGold() {
    if (!m_reward.IsReady()) return;
    GameSnd::Play("click");
    Money->Gold->Add(FillImage->Position(), m_reward.Collect());
    Tick();
    if (m_onChange) m_onChange();
    Main::LobbyUI()->CheckManagerReward();
}

void uiManagerUpgrade::OnClickCeremony() {
    m_cheer.Play(*ManagerRig);
}
