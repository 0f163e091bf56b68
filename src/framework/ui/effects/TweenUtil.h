#pragma once

#include "engine/animation/Tween.h"
#include "engine/render/Sprite.h"

class zPrefabPool;

/// Effects in one call. With `doKill` the node's running tweens are stopped first, and with `killComplete` they jump to
/// their end as they stop. An end callback runs at most once: on completion, or without `doKill` also when the tween is
/// killed. It is dropped with the node; wrap one that uses another component in `Owned`.
class TweenUtil {
public:
    using Callback = Tween::Callback;

    /// A burst of up to 50 times `xBonus` pooled icons that pop out of a point and fly to a node. The callback runs
    /// when the first one lands. `fSpeed` multiplies the times and the icons' size.
    static void AddItemEffect(zPrefabPool* itemPrefab, Vec2 startPos, Node* targetPos, int count,
                              SpritePtr itemImage = nullptr, Callback recvCallBack = {}, int xBonus = 1,
                              float fStartDelay = 0, float fSpeed = 1, Callback onEachLanding = {});

    static void ScaleEffect(Node* targetObj, Vec2 startScale, Vec2 endScale, float duration, bool killComplete = true,
                            bool doKill = true, Ease easeType = Ease::OutQuad, float weight = 1, float delay = 0,
                            Callback endCallBack = {});
    static void ScaleYoYoEffect(Node* targetObj, Vec2 startScale, Vec2 endScale, float duration,
                                bool killComplete = true, bool doKill = true, Callback endCallBack = {});
    static void MoveEffect(Node* moveTrans, Node* targetTrans, float duration, bool killComplete = true,
                           bool doKill = true, Ease easeType = Ease::OutQuad, Callback endCallBack = {});
    static void MoveEffect(Node* moveTrans, Vec2 targetPos, float duration, bool killComplete = true,
                           bool doKill = true, Ease easeType = Ease::OutQuad, float delay = 0,
                           Callback endCallBack = {});
    /// Shakes the position and the rotation, both by `strength`.
    static void ShakeUIEffect(Node* shakeTrans, float strength = 10, float duration = 0.3f, int vibrato = 10,
                              float randomNess = 90, bool killComplete = true, bool doKill = true,
                              Ease easeType = Ease::OutSine, Callback endCallBack = {});
};
