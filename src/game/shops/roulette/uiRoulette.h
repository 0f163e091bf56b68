#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/render/Sprite.h"
#include "framework/foundation/cells/nvItem.h"
#include "game/events/common/nvUIEventItemFilter.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/GamePopup.h"

class Button;
class Image;
class Label;
class zScalePumpLoop;
enum class nvAdAction;

/// One prize of the wheel: its wedge, its picture, its count above 1, and a shine when it wins. The picture and the
/// count stand on `Upright`, which stays level however the wheel is turned.
class RouletteItem : public Component {
public:
    static void Describe(Schema<RouletteItem>& schema);

    /// Shows a prize on a wedge of that picture (the wheel's wedges take turns of two pictures).
    void Set(SpritePtr sprite, int count, SpritePtr wedge);
    void Win();
    void ResetFx();
    /// Levels the prize on a wheel turned by so many degrees.
    void KeepUpright(float wheelAngle);

private:
    Ref<Image> ItemImage, SlotImage;
    Ref<Label> NumText;
    Ref<Node> WinEffect, Upright;
};

/// The daily wheel: a free spin, a second for an advert or diamonds, and eleven more for rising diamond prices. Each
/// kind of spin has its own wheel. The prize is granted and saved as the wheel starts, and flies in when it stops.
class uiRoulette : public GamePopup {
public:
    static void Describe(Schema<uiRoulette>& schema);

    void onCreate() override;
    void Open();
    void onOpen() override { Open(); }
    void Close() override;
    void OnClose() override;

private:
    /// One wheel.
    struct Board {
        Ref<Node> Root;
        std::array<Ref<RouletteItem>, 8> slots;
        std::vector<nvItemPtr> items;
        nvUIEventItemFilter filter;
        float spinTime = 4;
        int minTurns = 5, maxTurns = 5;
        int lastSlot = 0;
        Tween spinning;
    };

    void OnEnable() override;
    int Count() const;
    void SetCount(int count) const;
    void CreateBoard(int index, Node* root, const char* code);
    void BindBoard(Board& board);
    void checkDateRoulette() const;
    void checkButton();
    void changeItemRoulette();
    void ShowBoard(int index, bool fade);
    static void TurnBoard(Board& board, float angle);
    void setEnableOpenButton(bool enabled);

    void PlayRoulette();
    void PlayAdRoulette();
    void onRewardResult(bool rewarded);
    void OnRewardAd(nvAdAction action);
    void OnClickAdDiamondRoulette();
    void OnClickDiamondRoulette();
    void PayDiamonds(int price);
    void spin();
    int SpinBoard(Board& board);
    void onSpinComplete(int slot);
    nvItemPtr PrizeOf(const Board& board, int slot) const;
    void ShowCloseXButton();

    Ref<Node> SpinButton, SpinAdDiamondButton, SpinDiamondButton, LightEffect, SpinAdButtonDisableImage,
        SpinAdButtonLoadingImage, DiamondEffect, CloseXButton, SlotPrefab;
    Ref<Button> SpinAdButton;
    Ref<Label> RewardGoldText, SpinAdDiamondText, SpinDiamondText;
    Ref<Node> FreeBoard, AdBoard, DiamondBoard;
    SpritePtr OddWedge, EvenWedge;
    Ref<MoneyPanel> Money;

    std::array<Board, 3> m_boards;
    int m_nShown = 0, m_nSpinning = 0;
    bool m_bRoll = false, m_bSpined = false;
    int m_nSpinAdDiamond = 0, m_nSpinDiamond = 0, m_nSpinStage = 0;
    std::optional<MoneyPanel::GrantResult> m_cSpinGrant;
};
