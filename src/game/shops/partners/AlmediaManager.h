#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvItem.h"
#include "platform/AccountLink.h"

class MoneyPanel;

/// The account-link offer's SDK and the rules that its entries share: whether an entry shows, and the reward table by
/// medium code (the table "almedia_reward_media"), whose "freecash_int" row is the link reward. One lives among the
/// scene's managers; it starts the SDK and pays the link reward once when the SDK reports a completed link.
class AlmediaManager : public Component {
public:
    static void Describe(Schema<AlmediaManager>&) {}

    static constexpr int MIN_ANDROID_SDK = 27;
    static constexpr int MIN_IOS_MAJOR = 16;
    static constexpr const char* AF_EVENT_LEVEL_UP = "Level_up";
    static constexpr const char* PREF_LINK_REWARD = "almedia_link_reward";
    static constexpr const char* FLAG_KEY = "almedia_active";
    static constexpr const char* LEVEL_KEY = "almedia_level";
    static constexpr const char* ARRAY_REWARD_MEDIA = "almedia_reward_media";
    static constexpr const char* DEFAULT_REWARD_CODE = "freecash_int";

    static AlmediaManager* inst();

    /// The remote switch is on and the player has the level.
    static bool IsEntryUnlocked();
    /// Unlocked, and the SDK says that this player may link.
    static bool IsEntryVisible();
    /// The SDK's status; not initialised where the device has no SDK.
    static AccountLink::Status SdkStatus();
    /// The SDK runs from Android API level 27.
    static bool IsAlmediaSupported();
    static AccountLink::Config BuildConfig();

    /// Codes compare without regard to case.
    static const std::map<std::string, std::vector<nvItemPtr>>& GetRewardMediaTable();
    static std::vector<nvItemPtr> GetLinkRewardItems();
    /// Into the player's counters; an id of no handled kind is reported and not granted.
    static void GiveItemDirect(const std::string& id, int count);
    /// Once per player: the link reward, flown to the money panel on screen where it has the counter, and saved with
    /// its mark. An empty reward list pays nothing and leaves the mark unset.
    void GiveLinkReward();
    /// After a link, the attribution event of a level reached.
    static void SendLevelUpEvent(int level);

    void Subscribe();
    void Unsubscribe();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static MoneyPanel* GetActiveMoney();
    static bool HasWidget(const MoneyPanel& panel, const std::string& id);

    bool subscribed = false;
};
