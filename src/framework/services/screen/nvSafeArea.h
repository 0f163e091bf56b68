#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "framework/foundation/nvSingleton.h"
#include "platform/Display.h"

/// Watches the safe area, the screen's size and its orientation, and announces every change.
class nvSafeAreaMng : public nvSingleton<nvSafeAreaMng> {
public:
    static void Describe(Schema<nvSafeAreaMng>& schema);

    /// In pixels.
    Rect GetSafeArea() const;

    Event<Rect> OnChangeSafeArea;

protected:
    void OnEnable() override;
    void OnDisable() override { m_check.Stop(); }

private:
    Routine Watch();

    int FrameCheck = 30;  // Checks a second.

    RoutineHandle m_check;
    Rect m_lastSafeArea;
    Vec2 m_lastScreenSize;
    ScreenOrientation m_lastOrientation = ScreenOrientation::Unknown;
};

/// Anchors its node, whose parent covers the screen, to the safe area. With no manager it leaves the node alone.
class nvSafeArea : public Component {
public:
    static void Describe(Schema<nvSafeArea>& schema);

    /// Fits the node, unless that was done since it was last enabled.
    void OnApplySafeArea();
    void ApplySafeArea(Rect rect);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ConformX = true;
    bool ConformY = true;
    bool Logging = false;

    bool m_isApplied = false;
};
