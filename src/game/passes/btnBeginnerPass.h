#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

class nvEncryptDictionary;
struct CPass;

/// The town's button for the beginner pass, a step pass of the player's level for new players: offered from its
/// row's "limitLv", introduced once by its start popup (a player who first comes above the level cap never sees it),
/// and gone for good once every reward is taken.
class btnBeginnerPass : public Component {
public:
    static void Describe(Schema<btnBeginnerPass>& schema);

    void Check();
    void OnClickOpenPass();
    /// The pass has been bought, here or by a purchase handed over later.
    void OnBuyPass();
    /// After its screen closes: the pass ends there when everything is taken.
    void CheckPassRewards();
    void CheckPassNew();
    int GetNewRewardCount() const;
    bool IsAllRewardGet() const;
    const std::string& PassCode() const { return Pass; }

private:
    void OnDestroy() override;
    void OnPlayerLevelUp(int level) { CheckPassNew(); }
    bool IsBought() const;

    std::string Pass = "beginner";
    Ref<Node> NewImage;

    const CPass* m_cPass = nullptr;
    std::shared_ptr<nvEncryptDictionary> xDicPass;
    bool m_bEventRegistered = false;
};
