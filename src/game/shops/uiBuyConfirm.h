#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/shell/BuyPay.h"
#include "game/shell/GamePopup.h"

class Image;
class Label;

/// Asks before a purchase paid in gold, diamonds, stars or an advert. It only checks that the player can afford the
/// price; the confirm action spends and grants. A player who is short is led to where that currency comes from.
class uiBuyConfirm : public GamePopup {
public:
    static void Describe(Schema<uiBuyConfirm>& schema);

    /// Ignored while it shows: the first request and its action stay. A message that begins with "#" or ":" is a
    /// text key. A price below 1 shows only an OK button.
    void Open(const std::string& message, std::function<void()> onConfirm, int price, BuyPay pay);
    void Close() override;

private:
    void onBuyOk();

    Ref<Node> BuyButton, OkButton, UseButton;
    Ref<Image> PayImage;
    /// By pay kind, from gold to the advert.
    std::vector<std::string> PayList;
    Ref<Label> DiamondText, UseDiamondText, ContentText;

    int m_nPrice = 0;
    BuyPay m_buyPay = BuyPay::None;
    std::function<void()> m_onBuyOk;
};
