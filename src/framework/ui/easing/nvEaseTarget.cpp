#include "framework/ui/easing/nvEaseTarget.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include "engine/scene/Time.h"

namespace {

/// In world units.
constexpr float kCloseEnough = 0.03f;

}  // namespace

void nvEaseItem::SetJump(nvEase enumEase, Vec2 fPower) {
    IsJump = true;
    JumpPower = fPower;
    JumpEaseFunc = nvEaseFunc::GetFunc(enumEase);
}

void nvEaseItem::EnableMoveX(bool bEnable) {
    IsMoveX = bEnable;
    IsMoveY = !bEnable;
}

void nvEaseItem::Stop(bool bCompleteInvoke) {
    if (IsFree()) return;
    IsComplete = true;
    // Taken first: the callback may start a move that reuses this item.
    const auto complete = std::exchange(Complete, nullptr);
    if (bCompleteInvoke && complete) complete(Object);
}

bool nvEaseItem::Apply() {
    if (IsFree()) return true;
    if (!Object || !Target) return false;
    if (Delay > 0) {
        Delay -= Time::Delta();
        return true;
    }

    ElapsedTime += Time::Delta();
    const float progress = Duration > 0 ? Clamp01(ElapsedTime / Duration) : 1;
    const float shaped = Weight > 0 ? Lerp(progress, std::pow(progress, 1 / (Weight + 1)), Weight) : progress;
    const float arc = IsJump ? JumpPower.Length() * std::sin(kPi * JumpEaseFunc(shaped)) : 0;
    const Vec2 goal = Target->Position();
    const Vec2 onPath = Lerp(StartPosition, goal, EaseFunc(shaped)) + Vec2{0, arc};

    const Vec2 now = Object->Position();
    Object->SetPosition({IsMoveX ? onPath.x : now.x, IsMoveY ? onPath.y : now.y});
    const Vec2 left{IsMoveX ? goal.x - onPath.x : 0, IsMoveY ? goal.y - onPath.y : 0};
    return progress < 1 && left.Length() > kCloseEnough;
}

nvEaseItem& nvEaseTarget::Move(nvEase enumEase, Node* tfObject, Node* tfTarget, float fDuration, float fWeight,
                               std::function<void(Node*)> actComplete) {
    const auto free = std::ranges::find_if(m_listItem, &nvEaseItem::IsFree);
    nvEaseItem& item = free != m_listItem.end() ? *free : m_listItem.emplace_back();
    item = {.Object = tfObject,
            .Target = tfTarget,
            .Duration = fDuration,
            .Weight = fWeight,
            .EaseFunc = nvEaseFunc::GetFunc(enumEase),
            .Complete = std::move(actComplete)};
    item.StartPosition = item.Object->Position();
    return item;
}

void nvEaseTarget::Update() {
    for (size_t i = m_listItem.size(); i-- > 0;) {
        if (!m_listItem[i].Apply()) m_listItem[i].Stop();
    }
}
