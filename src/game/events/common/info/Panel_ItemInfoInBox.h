#pragma once

#include "framework/foundation/cells/nvItem.h"
#include "framework/ui/zViewBehaviour.h"

class Grid;

/// `Normal` hangs the bubble below its icon and `Reverse` stands it above; `Auto` takes the side with more room.
enum class nvUIEBoxPanelDirection { Auto, Normal, Reverse };

/// The bubble beside a box's icon that shows what the box always holds.
class Panel_ItemInfoInBox : public zViewBehaviour {
public:
    /// An icon this far down the screen, or further, has its bubble above it.
    static constexpr float REVERSE_AREA_RATIO = 0.5f;
    /// The arrow's place for the next opening only; below 0 for no wish.
    static inline float NextArrowRatio = -1;

    static void Describe(Schema<Panel_ItemInfoInBox>& schema);

    /// Shows nothing for no items. `arrowRatio` runs from 0 at the bubble's left edge to 1 at its right.
    void SetBoxPanel(const std::vector<nvItemPtr>& items, Node* icon, Node* topParent = nullptr,
                     nvUIEBoxPanelDirection direction = nvUIEBoxPanelDirection::Auto, float arrowRatio = -1);
    void ShowPanel(bool shown) { shown ? show() : hide(); }
    /// Hides the bubble and the background that closes it.
    void HidePanel() {
        hide();
        SetActiveIfAny(rect_Bg.Get(), false);
    }
    void Close() {
        if (isVisible()) HidePanel();
    }
    void OnClose();

private:
    static bool ShouldReverseLayout(const Node& icon);
    void ConfigureLayout(const Node& icon, nvUIEBoxPanelDirection direction);
    void PopulateSlots(const std::vector<nvItemPtr>& items);
    void PlaceHorizontal(float ratio, int columns);

    Ref<Node> rect_Bg, rect_PosRoot, rect_Arrow;
    Ref<Grid> gridLayout_ItemSlots;
    float ArrowRatio = 0.5f;
    bool IsKeepInScreen = true;
    float ScreenMargin = 16;
    float ArrowEdge = 24;

    bool m_isReverse = false;
};
