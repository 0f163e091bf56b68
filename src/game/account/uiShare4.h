#pragma once

#include <vector>

#include "framework/foundation/cells/nvItem.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "game/shell/GamePopup.h"

class Label;
class MoneyPanel;
class nvMemberMng;

/// The friend invitation: shares the player's invite link and pays a claim for each friend who reached the finish
/// level, and the invited player's own welcome reward, the latter first.
class uiShare4 : public GamePopup {
public:
    static void Describe(Schema<uiShare4>& schema);

    void onCreate() override;
    void onOpen() override;
    void OnBackKeyClicked() override;

    /// The link that a friend installs through: the configured start and the player's invite code.
    static std::string InviteLink(int inviteIndex);

private:
    void Init();
    void refreshRewardableNum();
    void OnClickReward();
    void OnClickShare();
    void OnClickTest();
    void OnClickCloseHelp();
    void OpenHelp();
    void rewardDiamond(std::string& log);
    void SetLoadingAfterReward();
    void UnSetLoadingAfterReward();
    void OnRecvInvite(const std::string& reply);
    void checkShare();
    void shareOk();

    Ref<Node> RewardableGroup, HelpRewardGroup, Loading, RewardList, RewardPrefab;
    Ref<Label> RewardableNumText, AboutText;
    Ref<MoneyPanel> Money;

    nvEncryptDictionaryPtr xInvite;
    int m_nIntiveIdx = 0;
    std::vector<nvItemPtr> listReward;
    bool isInit = false;
};
