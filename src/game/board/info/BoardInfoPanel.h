#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "framework/foundation/cells/nvEncrypt.h"

class Label;
class mgItem;
class mgSlot;
class uiMerge;

/// The panel under the board: what the selected piece is, and the one thing that can be done with it.
class BoardInfoPanel : public Component {
public:
    static void Describe(Schema<BoardInfoPanel>& schema);

    /// While `dragging`, no hint floats up from the piece.
    void Show(mgSlot& slot, bool dragging);
    void ShowNothing();
    void ShowPowerModeButton();
    Vec2 GetBubbleUnlockPosition() const { return ItemSellButton->Position(); }
    Vec2 GetMakeUnlockPosition() const { return InfoMakeUnLockingGroup->Position(); }

private:
    /// One filling of the panel.
    struct Filling;

    uiMerge& Board() const;

    // ---- Filling (BoardInfoPanel.cpp)
    void Reset();
    void DescribePiece(Filling& filling);
    void DescribeBooster(Filling& filling) const;
    void OfferAction(Filling& filling);
    void OfferUnfixing(Filling& filling);
    void OfferChest(Filling& filling);
    void OfferBubble(Filling& filling);
    void OfferSale(Filling& filling);
    void OfferCharges(Filling& filling);
    void ShowSalePrice(int price);
    void MakeRoomForButtons(float left);
    Routine OnTimer(Ref<mgSlot> slot, Ref<Label> text);

    // ---- The buttons (BoardInfoPanel.Actions.cpp)
    /// The cell that the panel shows; null once that is empty.
    mgSlot* Subject() const;
    bool IsSellable(const mgSlot& slot) const;
    static bool IsNextBubbleFree();
    static bool IsNextChargeFree();
    void OnClickLock();
    void OnClickUnLock();
    void OnClickMakeUnLock();
    void OnClickSellItem();
    void OnClickSellCancelItem();
    void OnClickBubblePang();
    void OnClickBubblePangAD();
    void onBubblePangAdResult(mgSlot& slot, bool rewarded);
    void OnClickEraseBubble();
    void OnResultBubbleErase();
    void OnClickUnFixed();
    /// Opens the book on the selected piece.
    void OnClickCollection();
    void markInfoAction(mgSlot& slot);
    /// A second tap must not hit the button that has just taken the first one's place. Asking renews the mark.
    bool isJustInfoAction(mgSlot& slot);

    Ref<Label> ItemInfoText;
    Ref<Node> ItemInfoButton, HelpItemTag, PowerModeButton, DetailCancelPanel, InfoActionGroup;
    Ref<Node> InfoSellGroup, ItemSellButton, ItemSellPrice, InfoLockGroup, InfoUnLockingGroup, InfoFixedGroup;
    Ref<Node> InfoBubbleGroup, BubblePangButton, BubblePangADButton, BubblePangEraseButton, InfoTutorialBubbleGroup;
    Ref<Node> InfoMakeUnLockingGroup, InfoTutorialMakeUnLockingGroup;
    Ref<Label> ItemSellPriceText, InfoLockTimeText, InfoUnLockTimerText, InfoUnLockDiamondText, InfoFixedDiamondText;
    Ref<Label> InfoBubbleTimerText, InfoBubbleDiamondText, InfoTutorialBubbleDiamondText;
    Ref<Label> InfoMakeUnLockTimerText, InfoMakeUnLockDiamondText, InfoTutorialMakeDiamondText;

    Ref<mgSlot> m_shown;
    RoutineHandle m_corTimer;
    /// The sale that can still be undone.
    std::string m_sSellItem;
    Ref<mgSlot> m_sellSlot;
    nvInt x_nSellPrice;
    Ref<mgSlot> m_cInfoActionSlot;
    double m_fInfoActionAt = -10;
};
