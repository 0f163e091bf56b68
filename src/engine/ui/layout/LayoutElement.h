#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutSource.h"

/// Overrules what its node asks of the layout around it, or takes the node out of that layout.
class LayoutElement : public Component, public LayoutSource {
public:
    static constexpr int kPriority = 2;

    static void Describe(Schema<LayoutElement>& schema);

    bool IgnoresLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore);
    /// A negative length withdraws the opinion.
    void SetMin(Axis axis, float length);
    void SetPreferred(Axis axis, float length);
    void SetFlexible(Axis axis, float share);

    LayoutSize Measure(Axis axis) override;
    int LayoutPriority() const override { return kPriority; }

protected:
    void OnEnable() override { Layout::MarkDirty(*GetNode()); }
    void OnDisable() override { Layout::MarkDirty(*GetNode()); }

private:
    void Change(float& field, float value);

    bool m_ignoreLayout = false;
    float m_minWidth = -1, m_preferredWidth = -1, m_flexibleWidth = -1;
    float m_minHeight = -1, m_preferredHeight = -1, m_flexibleHeight = -1;
};
