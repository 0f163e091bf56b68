#include "game/passes/btnSNSReward.h"

#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/shell/options/uiOption.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/system/MessageTables.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"

REGISTER_COMPONENT(btnSNSReward, Component);

void btnSNSReward::Describe(Schema<btnSNSReward>& schema) {
    schema.Field("SNSName", &btnSNSReward::SNSName)
        .Optional("DiamondGroup", &btnSNSReward::DiamondGroup)
        .Optional("DiamondText", &btnSNSReward::DiamondText)
        .Handler("OnClickOpenLink", &btnSNSReward::OnClickOpenLink);
}

void btnSNSReward::Check(uiOption* options) {
    m_cOptionUI = options;
    xDicSNSReward = Player::DB2->GetNewDictionary("SNSReward");
    SNSReward = GameDataManager::inst()->SNSRewardManager->GetSNS(SNSName);
    const int diamonds = SNSReward ? SNSReward->xDiamond.AsInt() : 0;
    const bool show = diamonds > 0 && !IsRewarded();
    SetActiveIfAny(DiamondGroup, show);
    if (DiamondText && show) DiamondText->SetText("+" + nvInteger::ToComma(diamonds));
    SetActive(SNSReward != nullptr);
}

bool btnSNSReward::IsRewarded() const {
    return xDicSNSReward && xDicSNSReward->GetInt(SNSName) == Player::Num1();
}

void btnSNSReward::OnClickOpenLink() {
    if (!SNSReward) return;
    GameSnd::Play("click");
    if (!IsRewarded() && m_cOptionUI) m_cOptionUI->RewardSNS(this);
    // The opener takes only http and https addresses, and hands them to the browser with no shell between.
    Platform::Get<UrlOpener>().Open(SNSReward->Link);
}

void btnSNSReward::SetReward(MoneyPanel* money) {
    if (!SNSReward || !xDicSNSReward || IsRewarded()) return;
    const int diamonds = SNSReward->xDiamond.AsInt();
    // Marked before it is granted, in the same step, so that the next save holds both or neither.
    xDicSNSReward->Update(SNSName, Player::Num1());
    SetActiveIfAny(DiamondGroup, false);
    if (diamonds > 0) {
        const MoneyPanel::GrantResult granted = MoneyPanel::Grant("diamond", diamonds, 1, money != nullptr);
        if (money) money->AddPaid(granted, (DiamondText ? DiamondText->GetNode() : GetNode())->Position());
    }
    RewardQueueManager::RequestSave();
    Player::inst()->GameLog("sns_reward", {{"sns", SNSName}});
}
