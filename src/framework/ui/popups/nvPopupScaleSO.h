#pragma once

#include <deque>

#include "framework/ui/popups/nvPopupScalePreset.h"

/// One node of a popup, its look and its own timing.
struct nvScalePresetItem {
    static void Describe(Schema<nvScalePresetItem>& schema);

    bool HasOverride() const { return Preset && (DelayTime != Preset->DelayTime || Duration != Preset->Duration); }
    float GetDelay() const { return DelayTime; }
    float GetDuration() const { return Duration; }

    bool StartingHide = false;
    std::shared_ptr<nvPopupScalePreset> Preset;
    Ref<Node> Target;  ///< The component's own node if null.
    float DelayTime = 0;
    float Duration = 0.3f;
};

/// Scales a list of nodes in by shared presets, each time it is shown. A mirrored node stays mirrored.
class nvPopupScaleSO : public Component {
public:
    static void Describe(Schema<nvPopupScaleSO>& schema);

    void Play();
    void Stop();

    std::vector<nvScalePresetItem> EffectList;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    Node& TargetOf(const nvScalePresetItem& item) const { return item.Target ? *item.Target : *GetNode(); }

    /// One for each item. Tweens point at them, so they must not move when the list grows.
    std::deque<Entrance::BorrowedGroup> m_groups;
};
