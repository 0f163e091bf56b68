#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "framework/services/pools/zPrefabPool.h"

class EffectPoint;
class Label;

/// A number in the top bar. It shows a balance less what is held, counts smoothly to each new value, and plays the
/// fly-in of a reward: icons pop up, scatter and fly here, and each that lands moves the number on.
class MoneyCounter : public Component {
public:
    static void Describe(Schema<MoneyCounter>& schema);
    ~MoneyCounter() override;

    /// Pops "+n" at a place in world units and flies icons from there. Grants `n` first, unless `bPaid`. `xBonus`
    /// multiplies the icons, not the amount.
    void Add(Vec2 vec3Pos, int n, int xBonus = 1, bool bPaid = false);
    /// Makes ahead, at most `most` now, the icons that adding `n` would fly; tells how many it made.
    int Ready(int n, int most);
    /// Only the floating number.
    void Effect(Vec2 vec3Pos, int n);
    /// Takes away the floating numbers; the icons fly on.
    void HideNumbers();
    bool IsEffecting() const { return m_nRefEffect != 0; }

    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    /// Where the icons land.
    Ref<Node> Icon() const { return m_icon; }

protected:
    /// What sets one currency's counter apart.
    struct Traits {
        /// Empty for a currency that is never held.
        const char* holdKey = "";
        const char* shopScreen = "";
        const char* landingSound = "";
        int amountPerIcon = 1;
        float popScale = 0.5f;
        float popOvershoot = 4.5f;
        /// An icon lands at this share of the target's scale.
        float landingScale = 1;
        /// A smooth count jumps the last of the way from this distance.
        float countThreshold = 30;
        /// Whether the running value of a fly-in with no hold is rounded or cut.
        bool roundsRunningValue = true;
    };

    explicit MoneyCounter(const Traits& traits);

    virtual int Balance() const = 0;
    /// With no change notice.
    virtual void Grant(int n) = 0;
    virtual Event<>& BalanceChanged() const = 0;
    virtual void OnBalanceChanged();
    virtual void OnFlyInStarting() {}
    virtual void OnFirstIconLanded() {}
    virtual void OnLastIconFaded() { BalanceChanged().Raise(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnClickShop();
    void FlyIn(Vec2 from, Node* target, int n, int xBonus, float fSpeed, bool bPaid);

    Ref<Label> m_text;
    Ref<Node> m_icon;
    Ref<Node> m_iconTemplate;
    Ref<Node> m_iconGroup;

private:
    struct Flight;

    void onCreate();
    int IconsFor(int n, int xBonus) const;
    int DisplayValue() const;
    void Write(int value);
    void ShowAtOnce();
    void OnHoldChanged();
    Routine CountSmoothly(float value, int target);
    void Land(Flight& flight, int iconNumber, Node* icon);

    Ref<EffectPoint> Point;

    Traits m_traits;
    bool m_bCreate = false;
    int m_shown = 0;
    int m_nRefEffect = 0;
    RoutineHandle m_count;
    zPrefabPool m_icons;
};
