#pragma once

#include "game/shell/GamePopup.h"

class Label;
class MoneyPanel;
class nvHourTimer;

/// "OnePlusOne": the diamond shop gives twice the diamonds for a while. It counts down and leads to the shop.
class ui2TimesDiamond : public GamePopup {
public:
    static void Describe(Schema<ui2TimesDiamond>& schema);

    void Open();
    void onOpen() override { Open(); }

private:
    void OnClickGoShop();

    Ref<nvHourTimer> EventTimer;
};

/// "GoldPlay": gold is earned on the board. Opened by name, its button takes the player there.
class uiGoldPlay : public GamePopup {
public:
    static void Describe(Schema<uiGoldPlay>& schema);

    void Open(bool goMerge);
    void onOpen() override { Open(true); }

private:
    void OnClickPlay();

    bool m_bGoMerge = false;
};

/// "BoardExpand": sells the board's ninth row for good.
class uiBoardExpand : public GamePopup {
public:
    static void Describe(Schema<uiBoardExpand>& schema);

    void Open();
    void onOpen() override { Open(); }
    void Close() override;

private:
    void OnClickBoardExpand();
    void OnIAPPurchase(const std::string& result, const std::string& productId);

    std::string ShopID;
    Ref<Label> BuyText;
    Ref<Node> Loading;
    bool m_bStartPurchase = false;
};
