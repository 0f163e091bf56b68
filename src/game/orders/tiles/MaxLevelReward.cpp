#include "game/orders/tiles/MaxLevelReward.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(MaxLevelReward, Component);

namespace {

int RewardDiamonds() {
    return Main::RvIntCfg("maxLvReward", 10);
}

}  // namespace

void MaxLevelReward::Describe(Schema<MaxLevelReward>& schema) {
    schema.Field("ItemImage", &MaxLevelReward::ItemImage)
        .Field("RewardNumText", &MaxLevelReward::RewardNumText)
        .Handler("OnClickReward", &MaxLevelReward::OnClickReward);
}

void MaxLevelReward::Set(const std::string& item, bool popIn) {
    m_sItem = item;
    ItemImage->SetSprite(Board().GetSprite(item));
    RewardNumText->SetText(nvInteger::ToComma(RewardDiamonds()));
    GetNode()->SetScale(1);
    if (popIn) PopIn();
}

void MaxLevelReward::OnClickReward() {
    GameSnd::Play("click");
    Main::LockScreen();
    nvEncryptDictionary& badges = *Player::inst()->xMaxLevelReward;
    if (badges.GetInt(m_sItem) == kWaiting) {
        badges.Update(m_sItem, kClaimed);
        Board().Money->Add("diamond", RewardDiamonds(), RewardNumText->Position());
    }
    Leave(0.3f, DefaultOvershoot).SetDelay(0.3f).OnKill(this, [] { Main::UnLockScreen(); });
}
