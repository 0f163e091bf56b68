#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

class Label;
class nvUIEventMain;

/// How much of the event's currency the player holds, on an event's own screen: the saved count less what is still
/// flying in, rolled when it changes by more than a little, with the way to the package offer beside it. Earned icons
/// of the event fly here.
class nvUIEventItemPanelPackage : public Component {
public:
    static void Describe(Schema<nvUIEventItemPanelPackage>& schema);
    /// As a count: the saved one.
    static constexpr int kSaved = -9999;
    static constexpr float kRollBeyond = 3;

    /// An event screen calls it as it opens.
    void Check(nvUIEventMain* main);
    void RefreshItem(int count = kSaved, bool notify = false);
    void OnChangeItem(int added, int total);
    void OnClickOpenPackage();
    float Shown() const { return m_fItemNum; }

protected:
    void OnDisable() override;

private:
    int displayItem(int count) const;
    void SetItemText(float value);
    void killTween();
    void OnItemDisplayHoldChanged();

    Ref<Node> MoreButton, NewPackage, ItemPos;
    Ref<Label> NumText;
    bool IsTweenItem = true;
    float TweenTime = 0.75f;
    Ease TweenEase = Ease::InOutQuad;

    Tween m_tweenerItem;
    float m_fItemNum = 0;
    Ref<nvUIEventMain> emain;
};
