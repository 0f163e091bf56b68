#pragma once

#include "framework/ui/jelly/JellyTrigger.h"

/// Starts a jelly when a node, such as a badge, is shown, and stops it when that is hidden.
class nvJellyRedPoint : public JellyTrigger {
public:
    static void Describe(Schema<nvJellyRedPoint>& schema);

    bool IsActive() const { return _watchTarget && _watchTarget->ActiveInHierarchy(); }
    void Trigger(bool show);

    Ref<Node> _watchTarget;  ///< The jelly's node if null.
    bool _popOnShow = true;  ///< Pops rather than idles.

protected:
    void OnEnable() override;

private:
    void Update() override;

    bool m_bLast = false;
};
