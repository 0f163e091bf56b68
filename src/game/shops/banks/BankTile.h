#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "game/orders/BarTile.h"
#include "game/shops/banks/BankRules.h"

class Label;
class nvGauge;
class nvItemFlyEffect;
struct BankRow;

/// A bank's tile at the end of the order bar. It fills with what served orders bring, flies it in, says when the bank
/// can be bought, and opens the bank's popup: once for each new step, and once when the bank becomes full.
class BankTile : public BarTile {
public:
    static void Describe(Schema<BankTile>& schema);

    /// Starts, shows or ends the bank by its saved state and the calendar.
    void Check();
    bool IsActive() const { return m_bActive; }
    bool isFull() const;
    /// -1 is the saved amount.
    void refresh(int amount = -1);

protected:
    /// How an amount flies in: the icons, and what they are worth together.
    struct Flight {
        int icons = 1, value = 0;
    };

    virtual BankBook Book() const = 0;
    virtual std::string_view PopupName() const = 0;
    virtual Event<>& OnChange() const = 0;
    /// Sets the picture of the flying icons, if it has its own.
    virtual void PrepareFlight() {}
    virtual void ShowAmount(int amount) {}

    /// Banks what a served order brought, and flies it in.
    void Deposit(Vec2 from, Flight flight);
    const BankRow* Row() const { return m_cRow; }

    Ref<nvGauge> GaugeBar;

private:
    void onCreate();
    void Awake() override { onCreate(); }
    void OnComplete(float amount, bool last);
    void OnLockPass(Node* icon, bool last);
    void Complete();
    void OnClickBank();
    void OpenPopup() const;

    Ref<Node> GaugeGroup, TimerGroup, OnBuy;
    /// The bar, and what holds the tile while the icons fly to it; by default the tile's first parent.
    Ref<Node> QuestParent, TempParent;

    const BankRow* m_cRow = nullptr;
    Ref<nvItemFlyEffect> m_cItemFlyEffect;
    float m_fShown = 0;
    bool m_bActive = false, m_bCreate = false;
    std::optional<bool> m_bShownFull;
};
