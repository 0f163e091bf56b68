#pragma once

#include <functional>
#include <memory>

#include "framework/foundation/cells/nvEncrypt.h"
#include "framework/services/pools/zPrefabPool.h"
#include "game/orders/BarTile.h"

class EffectPoint;
class Image;
class Label;
class ShineEffect;
class zScalePumpLoop;
struct CBoardEvent;

/// The level of an event board, in place of the player's. Orders fill it, and each level breaks the seals up to it.
class mgEventLevel : public BarTile {
public:
    /// Asked when the first icon arrives; false throws it and the later ones away.
    using Accept = std::function<bool()>;

    static void Describe(Schema<mgEventLevel>& schema);

    void SetEvent(const CBoardEvent* event);
    /// Flies points here from a place in world units. `bonus` multiplies the icons, not the points.
    void Add(Vec2 position, const nvEncrypt& exp, Accept accept = {}, int bonus = 1);
    /// Adds points to the save alone, for a bar that cannot show them now.
    static void AddUnseen(double exp);

private:
    struct Burst;

    void OnEnable() override;
    void Fly(const std::shared_ptr<Burst>& burst, int number);
    void Land(Burst& burst, int number, Ref<Image> icon);
    void AddExp(double amount);
    void LevelUp();
    void RefreshLevel();
    float Progress() const;
    void ResetAfterUnseal();
    void SetCelebrating(bool on);

    Ref<Label> LevelText;
    Ref<Image> ExpPrefab, ExpImage;
    Ref<Node> ExpPrefabGroup, UnSealPrefab, UnSealPrefabGroup, BackEffect;
    Ref<zScalePumpLoop> ScalePumpLoop;
    Ref<ShineEffect> ShinyImage;
    Ref<EffectPoint> Point;

    const CBoardEvent* m_cBoardEvent = nullptr;
    zPrefabPool m_prefabExp, m_prefabUnSeal;
    /// The player's level when the bar was shown, and the event's.
    int m_nLevel = 0, m_nEventLevel = 0;
    /// Icons in the air.
    int m_nRefEffect = 0;
    bool m_created = false;
    /// The points at which the next level starts.
    double m_dLevelUpExp = 0;
    bool m_bLevelUp = false;
};
