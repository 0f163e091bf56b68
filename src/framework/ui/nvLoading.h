#pragma once

#include "engine/scene/Component.h"

/// A busy indicator or an input lock: a node that its screen shows and hides, and that can hide itself after a time.
class nvLoading : public Component {
public:
    static void Describe(Schema<nvLoading>& schema);

    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    bool IsShow() const { return ActiveSelf(); }
    /// Shows it for that many seconds of game time from now, whatever time-out was running.
    void SetTimeOut(int nTimeOut);

    /// When above 0, every showing ends after this many seconds.
    float TimeOutHide = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
    void HideAfter(float seconds);
};
