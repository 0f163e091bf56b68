#pragma once

#include <vector>

#include "engine/scene/Component.h"

class Toggle;

/// Marks a node that shows only while its tab is on.
class nvTabOn : public Component {};

/// Marks a node that shows only while its tab is off.
class nvTabOff : public Component {};

/// Marks a graphic that takes its colour from its tab's state.
class nvTabOnOffColor : public Component {
public:
    static void Describe(Schema<nvTabOnOffColor>& schema);

    /// `col` is the controller's colour for that state.
    void ChangeColor(bool isOn, Color col);

private:
    bool IsColor = false;  // Its own two colours instead of the controller's.
    Color OnColor, OffColor;
};

/// Keeps the look of each tab in line with its toggle. The tabs are the children that its node has when first shown.
class nvTabOnOffController : public Component {
public:
    static void Describe(Schema<nvTabOnOffController>& schema);

    void OnCreate();
    void refreshToggle();

protected:
    void OnEnable() override;

private:
    struct ToggleInfo {
        Ref<Toggle> ToggleObject;
        std::vector<Ref<nvTabOn>> OnGroup;
        std::vector<Ref<nvTabOff>> OffGroup;
        std::vector<Ref<nvTabOnOffColor>> OnOffColorGroup;
    };

    bool IsOn = true, IsOff = true, IsColor = true;  // Which kinds of marker it drives.
    Color OnColor = Color::White();
    Color OffColor{0.5f, 0.5f, 0.5f, 1};

    std::vector<ToggleInfo> m_listToggle;
    bool m_bCreate = false;
};
