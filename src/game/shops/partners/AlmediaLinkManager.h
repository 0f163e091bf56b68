#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "framework/foundation/cells/nvItem.h"
#include "game/shell/GamePopup.h"

class Label;
class MoneyPanel;

/// The account-link screen: its button opens the partner's account-link page in the browser, with the player's ids;
/// the partner sends the player back through a deep link with "fc-link", which links the account while the screen
/// shows; the next press pays the link reward, once. After linking, each level reached is reported, and each level
/// reported may be claimed as a level reward.
class AlmediaLinkManager : public GamePopup {
public:
    static void Describe(Schema<AlmediaLinkManager>& schema);

    static constexpr const char* UTM_SOURCE = "Norvale";
    static constexpr const char* UTM_MEDIUM = "offer";
    static constexpr const char* CAMPAIGN_AOS = "freecash_link_norvale_quayside_aos";
    static constexpr const char* PLACEMENT_DEFAULT = "reward_hub";
    static constexpr const char* PREF_LINKED = "almedia_link_success";
    static constexpr const char* TRAFFIC_NONINCENT = "nonincent";
    static constexpr const char* AF_EVENT_LEVEL_UP = "Level_up";
    static constexpr const char* PREF_AF_LEVEL = "almedia_af_level";
    static constexpr const char* PREF_LINK_LEVEL = "almedia_link_level";
    static constexpr const char* PREF_REWARD_COUNT = "almedia_reward_count";
    /// The click of the link opened last and not yet confirmed: only a deep link back from it links.
    static constexpr const char* PREF_OUTSTANDING = "almedia_link_click";

    void onCreate() override;
    void onOpen() override { Open(); }
    void Open();
    void OnClose() override;

    void OnClickLinkButton();
    void OnClickCheckLink();
    void ClaimLinkReward();
    void OpenMagicLink();
    /// Empty when there is neither an advertising id nor an app-set id.
    std::string BuildMagicLinkUrl(const std::string& clickId) const;
    void OnDeepLinkReceived(const Json& values);
    void OnLinkSuccess();
    void OnPlayerLevelUp(int level);
    int GetLevelUpSentCount() const;
    int GetRewardCount() const;
    bool CanReceiveReward() const { return GetRewardCount() < GetLevelUpSentCount(); }
    bool AddRewardCount();
    bool IsLinked() const { return isLinked; }
    bool IsLinkOutstanding() const;
    static std::string GetOfferIdFromServer();
    static void SetPlacement(const std::string& where) { placement = where.empty() ? PLACEMENT_DEFAULT : where; }

protected:
    void OnEnable() override;

private:
    void UpdateLinkedUI();
    /// Pays the items through the money panel, or straight to the counters.
    void Pay(const std::vector<nvItemPtr>& items);
    Routine AskForTheLinkBack();

    Ref<Node> btnLinkAccount, btnCheckLink, maskRewardDone, levelReward;
    Ref<Label> linkText;
    Ref<MoneyPanel> Money;
    bool isLinked = false;
    RoutineHandle m_asking;
    static inline std::string placement = PLACEMENT_DEFAULT;
};
