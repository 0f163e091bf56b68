#pragma once

#include "engine/ui/Image.h"
#include "framework/ui/effects/nvFlyEffectSO.h"

/// An icon that flies along a curve from where it stands to a node, calls back and hides, which returns it to its pool.
/// Take one from the pool, place it, call SetSprite and then SetFly. Wrap a callback that uses another component in
/// `Owned`.
class nvFlyEffect : public Component {
public:
    using Settings = std::shared_ptr<nvFlyEffectSO>;

    /// The parts of a flight that its caller controls.
    struct FlightTweens {
        Tween MoveX, MoveY, Scale;
    };

    static void Describe(Schema<nvFlyEffect>& schema);

    /// Also undoes the fade of the last flight. Null keeps the sprite.
    void SetSprite(SpritePtr spr);
    Ref<Image> GetImage() const { return ItemImage; }

    /// Null settings are the icon's own.
    void SetFly(Node* tfTarget, Tween::Callback actComplete = {}, Settings cFlyEffect = nullptr, float fAddDelay = 0);
    void Fly(Node* tfTarget, Tween::Callback actComplete, Settings cFlyEffect, float fAddDelay, float fSpeed);
    /// A flight that always follows its target and arrives when `MoveY` completes. The two moves stay alive until the
    /// caller kills them.
    FlightTweens SetFly_ReturnSeq(Node* tfTarget, Tween::Callback actComplete = {}, Settings cFlyEffect = nullptr,
                                  float fAddDelay = 0);
    /// Leaves the icon where it is. With `bComplete` the arrival still happens, at once.
    void StopFly(bool bComplete);
    /// Hides the icon, unless its flight does that by itself.
    void Hide();

    /// The curve with every key's value raised to a power: above 1 holds it back at first.
    static Curve createWeightedCurve(const Curve& source, float weight);

    Ref<Image> ItemImage;
    std::string Sound;  ///< Played on arrival.
    Settings FlyEffect;

private:
    Settings Prepare(Settings settings);
    Tween MoveAxis(int axis, Node* target, const nvFlyEffectSO& settings, float seconds, float delay);
    void Follow(Tween move, int axis, Ref<Node> target, float leastShift, float leastSeconds);
    Tween Scales(const nvFlyEffectSO& settings, float seconds, float delay);
    void Arrive(const nvFlyEffectSO& settings, const Tween::Callback& actComplete);

    Settings m_cFlyEffect;
    Tween m_tweenMoveX, m_tweenMoveY;
    int m_flights = 0;
};
