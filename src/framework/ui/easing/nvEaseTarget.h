#pragma once

#include <deque>
#include <functional>

#include "engine/scene/Node.h"
#include "framework/ui/easing/nvEaseFunc.h"

/// One move of a node towards another, which may itself be moving.
struct nvEaseItem {
    /// Adds an arc as high as `fPower` is long, in world units.
    void SetJump(nvEase enumEase, Vec2 fPower);
    void SetTarget(Node* tfTarget) { Target = tfTarget; }
    void SetDelay(float fDelay) { Delay = fDelay; }
    /// Each of these leaves one axis moving.
    void EnableMoveX(bool bEnable = true);
    void EnableMoveY(bool bEnable = true) { EnableMoveX(!bEnable); }
    void Stop(bool bCompleteInvoke = true);
    /// One frame of the move; false when it has just ended.
    bool Apply();
    bool IsFree() const { return IsComplete && RefComplete == 0; }

    Ref<Node> Object;
    Vec2 StartPosition;
    Ref<Node> Target;
    float Duration = 0;
    float ElapsedTime = 0;
    float Weight = 0;  ///< Above 0 hurries the start.
    nvEaseFunc::Function EaseFunc = nvEaseFunc::Linear;
    std::function<void(Node*)> Complete;
    bool IsComplete = false;
    bool IsJump = false;
    Vec2 JumpPower;
    nvEaseFunc::Function JumpEaseFunc = nvEaseFunc::Linear;
    bool IsMoveX = true;
    bool IsMoveY = true;
    float Delay = 0;
    int RefComplete = 0;  ///< While not 0, somebody holds the item and it is not reused.
};

/// Runs homing moves. Its owner calls Update once a frame; finished items are reused.
class nvEaseTarget {
public:
    /// The item stays valid for the life of this object, and means this move until that has ended.
    nvEaseItem& Move(nvEase enumEase, Node* tfObject, Node* tfTarget, float fDuration, float fWeight = 1,
                     std::function<void(Node*)> actComplete = {});
    void Update();

private:
    std::deque<nvEaseItem> m_listItem;
};
