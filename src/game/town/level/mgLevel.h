#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Schema.h"
#include "framework/services/pools/zPrefabPool.h"

class Image;
class Label;
class ShineEffect;
class zScalePumpLoop;

/// The level in a top bar, placed with the kit's `LevelBar`: the number, the way to the next level, and a badge for
/// the level rewards that wait. Once shown it follows the player's experience, also while hidden.
class mgLevel : public Component {
public:
    /// Asked when the first point arrives: whether the points count, or bounce off.
    using Acceptance = std::function<bool()>;

    static void Describe(Schema<mgLevel>& schema);
    // The number that the badge shows for a level.
    static int ShownLevel(int level);

    /// Flies points here from a place in world units. It is only a show: the experience is the player's already.
    void Add(Vec2 position, int experience, Acceptance accept = {}, int bonus = 1);
    void AddExp(Vec2 position, Node* target, int experience, Acceptance accept, int bonus, float speed);
    bool IsEffecting() const { return m_nRefEffect > 0; }
    void OnClickLevelUpReward();

private:
    void OnEnable() override;
    static float getFillExp(int level);
    void OnLevelReward();
    void OnExpUpdate();
    void Celebrate();
    void Receive(Node& point, bool accepted);
    static void AnnounceLevel(int level);
    static void InviteRecieve_GetRewardableNum();

    /// Whether this is the one bar that tells the game of a new level.
    bool IsLevelUpEvent = false;
    bool IsOpenReward = true;
    Ref<Label> LevelText, RewardText;
    Ref<Node> ExpPrefab, ExpPrefabGroup, BackEffect, RewardImage;
    Ref<Image> ExpImage, ShineImage;
    Ref<zScalePumpLoop> ScalePumpLoop;
    Ref<ShineEffect> ShinyImage;

    int m_nLevel = 0;
    /// Kept apart from the level shown, which catches up whenever the bar is shown again.
    int m_nAnnouncedLevel = 0;
    int m_nRefEffect = 0;
    bool m_bSubscribed = false;
    zPrefabPool m_prefabExp;
};
