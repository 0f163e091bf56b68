#pragma once

#include <string>

#include "game/events/common/nvUIEventItemFilter.h"
#include "game/shell/GamePopup.h"
#include "game/shops/banks/BankRules.h"

class Label;
class MoneyPanel;
struct BankRow;

/// The popup of a bank: how full it is, from when it can be bought, its bonus, and the one store product that buys
/// what it holds. Below the first mark the button only sends the player back to play; between the marks it asks first.
class BankPopup : public GamePopup {
public:
    static void Describe(Schema<BankPopup>& schema);

    void Open();
    void onOpen() override { Open(); }
    void Close() override;

protected:
    /// The whole of what a purchase pays, before the step moves on.
    struct Payout {
        int amount = 0;
        /// The amount as the player sees it: diamonds, or reward items.
        int shown = 0;
    };

    virtual BankBook Book() const = 0;
    virtual const BankRow* RowOf(int step) const = 0;
    /// "PIGBANK" or "COPYBANK": the prefix of the texts.
    virtual std::string TextPrefix() const = 0;
    virtual int MarkValue(int points) const { return points; }
    virtual void GrantPayout(const Payout& payout) = 0;
    virtual void NextStep(const std::string& productId) = 0;
    virtual void LogPurchase(const Payout& payout, const std::string& items) = 0;
    virtual Event<>& OnChange() const = 0;
    virtual Payout PayoutOf(int held) const = 0;

    const BankRow* Row() const { return m_cRow; }
    Ref<MoneyPanel> Money;
    Ref<Node> PayoutPos;

private:
    bool refresh();
    void updateLanguage();
    void setBonusItems();
    bool isBuyBank() const;
    void ShowPictures(bool buy) const;

    void OnClickBuy();
    void OnConfirmBuyOK();
    void OnIAPPurchase(const std::string& result, const std::string& productId);
    void Grant(const std::string& productId);

    Ref<Label> TitleText, HelpText, AmountText, Step1Text, Step2Text, BuyText;
    Ref<Node> GaugeBar, Step1Pos, Timer, Loading, BonusGroup, BonusList, DiamondGroup, PlayBuyList;

    const BankRow* m_cRow = nullptr;
    int m_nStep = -1;
    bool m_bBuyBank = false, m_bStartPurchase = false, m_bCheck = false, m_bChangeLanguage = true;
    nvUIEventItemFilter m_cItems;
};

/// The screen "PigBank".
class uiPigBank : public BankPopup {
private:
    BankBook Book() const override;
    const BankRow* RowOf(int step) const override;
    std::string TextPrefix() const override { return "PIGBANK"; }
    void GrantPayout(const Payout& payout) override;
    void NextStep(const std::string& productId) override;
    void LogPurchase(const Payout& payout, const std::string& items) override;
    Event<>& OnChange() const override;
    Payout PayoutOf(int held) const override { return {held, held}; }
};

/// The screen "CopyBank": it pays its points as reward items.
class uiCopyBank : public BankPopup {
private:
    BankBook Book() const override;
    const BankRow* RowOf(int step) const override;
    std::string TextPrefix() const override { return "COPYBANK"; }
    int MarkValue(int points) const override;
    void GrantPayout(const Payout& payout) override;
    void NextStep(const std::string& productId) override;
    void LogPurchase(const Payout& payout, const std::string& items) override;
    Event<>& OnChange() const override;
    Payout PayoutOf(int held) const override;
};
