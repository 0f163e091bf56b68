#include "game/shops/gifts/uiZevevBonus.h"

#include "engine/ui/Label.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(uiZevevBonus, GamePopup);

namespace {

/// What "sgift_" and the code hold once the gift has been taken.
constexpr int kTaken = 202;

}  // namespace

void uiZevevBonus::Describe(Schema<uiZevevBonus>& schema) {
    schema.Field("DiamondText", &uiZevevBonus::DiamondText).Handler("OnClickReward", &uiZevevBonus::OnClickReward);
}

void uiZevevBonus::Open() {
    if (Player::inst()->IsRewardedZevevSpecialItem()) return;
    show();
    DiamondText->SetText(Main::RvStringCfg("jgiftDiamond"));
}

void uiZevevBonus::OnClickReward() {
    if (!isVisible()) return;
    Player& player = *Player::inst();
    // Taken once: a second tap while it closes finds the mark.
    if (!player.IsRewardedZevevSpecialItem()) {
        const int diamonds = Main::RvIntCfg("jgiftDiamond");
        const Ref<uiLobby> lobby = Main::LobbyUI();
        if (diamonds > 0) {
            if (lobby && Main::IsUIVisible("Lobby") && lobby->Money) {
                lobby->Money->Add("diamond", diamonds, DiamondText->GetNode()->Position(), 1, false);
            } else {
                player.AddDiamond(diamonds, true);
            }
        }
        Player::DB2->SetInt("sgift_" + Main::RvStringCfg("jgiftCode"), kTaken);
        player.Save();
        Main::EventLog("gift_300dia");
    }
    OnClose();
}

void uiZevevBonus::Close() {
    if (!isVisible()) return;
    Main::ExceptionLog("uiResultPlace::Close");
    if (Main::IsUIVisible("Lobby"))
        if (const Ref<uiLobby> lobby = Main::LobbyUI()) lobby->CheckSpecialGift();
    GamePopup::Close();
}
