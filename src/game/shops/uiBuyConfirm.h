#pragma once

#include "game/shell/BuyPay.h"
#include "game/shell/GamePopup.h"

class uiBuyConfirm : public GamePopup {
public:
    void Open(const std::string& message, std::function<void()> onConfirm, int price, BuyPay pay);
};
