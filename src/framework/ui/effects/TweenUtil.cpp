#include "framework/ui/effects/TweenUtil.h"

#include <algorithm>
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "framework/services/pools/zPrefabPool.h"

namespace {

constexpr int kMostIcons = 50;

/// False, with an error, when there is no node.
bool Prepare(Node* node, bool doKill, bool killComplete, std::string_view whenMissing) {
    if (!node) {
        Log::Error("{}", whenMissing);
        return false;
    }
    if (doKill) Tween::KillAll(node, killComplete);
    return true;
}

void CallAtEnd(Tween tween, Node* node, bool doKill, Tween::Callback callback) {
    // OnKill follows a completion too.
    if (doKill)
        tween.OnComplete(node, std::move(callback));
    else
        tween.OnKill(node, std::move(callback));
}

void FlyIcon(Node* icon, Node* target, float seconds, const Tween::Callback& onLanding) {
    const Vec2 goal = target ? target->Position() : icon->Position();
    const Vec2 goalScale = target ? target->Scale() : icon->Scale();
    Tween::MoveX(icon, goal.x, seconds).SetEase(Ease::InBack, Random::Range(1.5f, 2.f));
    Tween::MoveY(icon, goal.y, seconds).SetEase(Ease::InBack, Random::Range(0.96f, 0.98f)).OnComplete(icon, [=] {
        Tween::DelayedCall(icon, 0.1f, [icon] { icon->SetActive(false); });
        onLanding();
    });
    Tween::Sequence(icon)
        .Append(Tween::Scale(icon, goalScale * 0.625f, seconds / 2).SetEase(Ease::InExpo))
        .Append(Tween::Scale(icon, goalScale * 0.1f, seconds / 2).SetEase(Ease::InCirc));
}

Node* TakeIcon(zPrefabPool& pool, Vec2 position, const SpritePtr& sprite) {
    const Ref<Node> icon = pool.NewPrefab(position.x, position.y);
    const Ref<Image> image = icon->GetComponent<Image>();
    if (sprite) image->SetSprite(sprite);
    image->SetColor(Color::White());
    image->SetMaterial(nullptr);
    icon->SetScale(0);
    return icon;
}

}  // namespace

void TweenUtil::AddItemEffect(zPrefabPool* itemPrefab, Vec2 startPos, Node* targetPos, int count, SpritePtr itemImage,
                              Callback recvCallBack, int xBonus, float, float fSpeed, Callback onEachLanding) {
    if (!itemPrefab) return Log::Error("itemPrefab == null");
    const int icons = count == 0 ? 0 : xBonus * std::clamp(count, 1, kMostIcons);
    const auto crowd = static_cast<float>(icons);

    for (int i = 0; i < icons; ++i) {
        Node* icon = TakeIcon(*itemPrefab, startPos, itemImage);
        const float popSeconds = Random::Range(0.3f, 0.4f) * fSpeed;
        const float delay = static_cast<float>(i) * 0.015f * fSpeed;
        if (icons > 1) {
            const Vec2 reach{Random::Range(0.f, 0.4f + 0.003f * crowd), Random::Range(0.f, 0.0012f * crowd)};
            Tween::Move(icon, startPos + reach.Rotated(Random::Range(0.f, 360.f)), popSeconds).SetDelay(delay);
        }
        // A larger crowd flies faster, down to a time in which it can still be seen.
        const float flightSeconds =
            fSpeed * std::max(Random::Range(0.52f, 0.6f) + (1 - crowd / kMostIcons) * 0.3f, 0.2f);
        Tween::Scale(icon, 0.37f * fSpeed, popSeconds)
            .SetEase(Ease::OutBack, 4.5f)
            .SetDelay(delay)
            .OnComplete(icon, [=, target = Ref<Node>(targetPos), onLanding = i == 0 ? recvCallBack : nullptr] {
                FlyIcon(icon, target, flightSeconds, [=] {
                    if (onEachLanding) onEachLanding();
                    if (onLanding) onLanding();
                });
            });
    }
}

void TweenUtil::ScaleEffect(Node* targetObj, Vec2 startScale, Vec2 endScale, float duration, bool killComplete,
                            bool doKill, Ease easeType, float weight, float delay, Callback endCallBack) {
    if (!Prepare(targetObj, doKill, killComplete, "ScaleEffect: targetObj is null")) return;
    targetObj->SetScale(startScale);
    CallAtEnd(Tween::Scale(targetObj, endScale, duration).SetEase(easeType, weight).SetDelay(delay), targetObj, doKill,
              std::move(endCallBack));
}

void TweenUtil::ScaleYoYoEffect(Node* targetObj, Vec2 startScale, Vec2 endScale, float duration, bool killComplete,
                                bool doKill, Callback endCallBack) {
    if (!Prepare(targetObj, doKill, killComplete, "ScaleYoYoEffect: targetObj is null")) return;
    targetObj->SetScale(startScale);
    const Tween thereAndBack = Tween::Sequence(targetObj)
                                   .Append(Tween::Scale(targetObj, endScale, duration / 2))
                                   .Append(Tween::Scale(targetObj, startScale, duration / 2));
    CallAtEnd(thereAndBack, targetObj, doKill, std::move(endCallBack));
}

void TweenUtil::MoveEffect(Node* moveTrans, Node* targetTrans, float duration, bool killComplete, bool doKill,
                           Ease easeType, Callback endCallBack) {
    if (!targetTrans) return Log::Error("MoveEffect: targetTrans is null");
    MoveEffect(moveTrans, targetTrans->Position(), duration, killComplete, doKill, easeType, 0, std::move(endCallBack));
}

void TweenUtil::MoveEffect(Node* moveTrans, Vec2 targetPos, float duration, bool killComplete, bool doKill,
                           Ease easeType, float delay, Callback endCallBack) {
    if (!Prepare(moveTrans, doKill, killComplete, "MoveEffect: moveTrans is null")) return;
    CallAtEnd(Tween::Move(moveTrans, targetPos, duration).SetEase(easeType).SetDelay(delay), moveTrans, doKill,
              std::move(endCallBack));
}

void TweenUtil::ShakeUIEffect(Node* shakeTrans, float strength, float duration, int vibrato, float randomNess,
                              bool killComplete, bool doKill, Ease easeType, Callback endCallBack) {
    if (!Prepare(shakeTrans, doKill, killComplete, "ShakeUIEffect: shakeTrans is null")) return;
    Tween::ShakeRotation(shakeTrans, strength, duration, vibrato, randomNess).SetEase(easeType);
    CallAtEnd(Tween::ShakePosition(shakeTrans, {strength, strength}, duration, vibrato, randomNess).SetEase(easeType),
              shakeTrans, doKill, std::move(endCallBack));
}
