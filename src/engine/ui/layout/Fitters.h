#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutSource.h"

/// Gives its node the size that its text, sprite or layout asks for.
class SizeFitter : public Component, public LayoutController {
public:
    static void Describe(Schema<SizeFitter>& schema);

    void SetFits(bool width, bool height);
    void FitSelf(Axis axis) override;

protected:
    void OnEnable() override { Layout::MarkDirty(*GetNode()); }
    void OnRectChanged() override { Layout::MarkDirty(*GetNode()); }

private:
    bool m_width = false;
    bool m_height = false;
    Vec2 m_max;  // 0 is no limit.
};

enum class AspectMode { WidthControlsHeight, HeightControlsWidth, FitInParent, CoverParent };

/// Keeps its node at a ratio of width to height. Covering, it cuts at most `maxCrop` (a fraction) of each side's
/// length, 0 for no limit: a picture made to be cropped on a phone is not cropped further on a taller screen, and
/// leaves bands for what is behind it instead.
class AspectFitter : public Component, public LayoutController {
public:
    static void Describe(Schema<AspectFitter>& schema);

    float Ratio() const { return m_ratio; }
    void SetRatio(float ratio);
    void SetMode(AspectMode mode);
    void FitSelf(Axis axis) override;

protected:
    void OnEnable() override { Layout::MarkDirty(*GetNode()); }
    void OnRectChanged() override { Layout::MarkDirty(*GetNode()); }

private:
    AspectMode m_mode = AspectMode::FitInParent;
    float m_ratio = 1;
    float m_maxCrop = 0;
};

/// Fills its parent and shrinks what it holds, as a whole, so that room of `contents` fits inside the parent; it never
/// enlarges. A screen laid out for one size keeps all of itself in view where there is less room.
/// Given a child `around`, the height of the room is that child's own height and `reserve`, followed as the child
/// grows or shrinks; the fitter then only grows what it holds, up to `grow`, and never shrinks it.
/// Told to `widen` a `frame`, a window that spans a phone's width: where the room is wider than `contents` at the
/// scale chosen, the frame grows by the difference, so that it keeps a phone's side margins and fills the screen, up to
/// the width of a tablet held upright (a third wider than a phone).
class ScaleFitter : public Component {
public:
    static void Describe(Schema<ScaleFitter>& schema);

    Vec2 Contents() const { return m_contents; }
    /// Fits again at once.
    void SetContents(Vec2 contents);
    /// The scale that these contents would be given in the room that the parent has now; 1 without a parent.
    float ScaleFor(Vec2 contents) const;

protected:
    void OnEnable() override { Fit(); }
    void OnRectChanged() override { Fit(); }
    void OnParentChanged() override { Fit(); }
    void OnChildResized() override {
        if (m_around) Fit();
    }

private:
    void Fit();

    Vec2 m_contents;   // A side of 0 has no need.
    float m_grow = 1;  // The largest scale: above 1, room to spare makes the contents larger.
    Ref<Node> m_around;
    float m_reserve = 0;
    Ref<Node> m_frame;
    static constexpr float kMostWidening = 1.0f / 3;
    bool m_widen = false;
    float m_baseWidth = -1;  // The frame's own width, before any widening.
};

/// Asks the layout around its node for room of `contents`, larger as far as the width of the node's parent allows, up
/// to `grow` times (or smaller where it is narrower): the node that holds a `ScaleFitter` of the same contents and
/// grow, so that what the fitter enlarges keeps its part of a column (the head of a pass, larger on a tablet).
class RoomFor : public Component, public LayoutSource {
public:
    static constexpr int kPriority = 2;

    static void Describe(Schema<RoomFor>& schema);

    LayoutSize Measure(Axis axis) override;
    int LayoutPriority() const override { return kPriority; }

protected:
    void OnEnable() override { Layout::MarkDirty(*GetNode()); }
    void OnDisable() override { Layout::MarkDirty(*GetNode()); }

private:
    Vec2 m_contents;
    float m_grow = 1;
};

/// Shows its node's children only while the node is at least `width` wide and `height` tall (0 is no need): things
/// for the room that a wider or taller screen has to spare, which a smaller one neither shows nor draws.
class ShowsInRoom : public Component {
public:
    static void Describe(Schema<ShowsInRoom>& schema);

protected:
    void OnEnable() override { Refresh(); }
    void OnRectChanged() override { Refresh(); }

private:
    void Refresh();

    float m_width = 0;
    float m_height = 0;
};
