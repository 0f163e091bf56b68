#pragma once

#include <memory>

#include "engine/scene/Component.h"

class BoardEffects;
class BoardInfoPanel;
class Graphic;
class Label;
class ScrollView;
class Toggle;
class btnBoardSort;
class nvGauge;
class uiPowerModeOnOff;
struct Sprite;

/// The nodes of the board screen that only `uiMerge` itself touches. The optional ones may be left out of a screen
/// file, as a smaller board or a test's screen does: what needs them then does nothing.
class BoardView : public Component {
public:
    static void Describe(Schema<BoardView>& schema);

    // The board
    Ref<Node> BackgroundGroup, MergeGroup, BoardRectTF, ContentItems, ItemGroup;
    Ref<Node> LockAreaGroup, LockAreaPrefab, BoardStrip, BoardExpandOff, GameTipGroup;
    Ref<Label> GameTipText;
    Ref<Node> SelectImage, HandRig, FlyEffectItemList;
    Ref<Graphic> MergeEffect;
    Ref<BoardEffects> Effects;
    std::shared_ptr<const Sprite> DefaultSealSprtie, DefaultFixedSprtie;

    // Above it
    Ref<Node> MgLevel, TopQuestGroup, QuestList, SubEventList, SubEventScroll, SubQuestPrefab, MaxLevelPrefab;
    /// Where a wide screen has room beside the board for the bar's tiles; shown only there. Optional.
    Ref<Node> SideTiles;
    Ref<ScrollView> QuestScroll;
    Ref<Node> BuildDecoButton, BuildHandGuide;
    Ref<Node> ShareButton, Share2Button, Share2New, ShareRewardButton, ShareRewardNew, InviteRewardableGroup;
    Ref<Label> InviteRewardableNumText;
    Ref<Node> CheckIn2Button, CheckIn2New, TestItemButton;

    // Below it
    Ref<BoardInfoPanel> InfoPanel;
    Ref<Node> InventoryImage, NewGoldDecoImage, PowerModeNew;
    Ref<nvGauge> InvenGauge;
    Ref<btnBoardSort> BoardSort;
    Ref<Toggle> PowerModeToggle;
    Ref<uiPowerModeOnOff> PowerModeOnOff;
};
