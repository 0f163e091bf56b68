#pragma once

#include "game/orders/BarTile.h"

class Label;
class nvGauge;
class nvItemFlyEffect;
struct CCopyBank;

/// The tile of the copy bank, an offer that fills as orders are served. Each step opens on its own weekday.
class mgCopyBank : public BarTile {
public:
    static void Describe(Schema<mgCopyBank>& schema);

    /// Starts, shows or ends the bank by the saved state and the calendar.
    void Check();
    /// Banks the points of a served order, by the levels of its first two pieces.
    void AddCopyItem(Vec2 position, int level1, int level2);
    /// -1 is the saved number of points.
    void refresh(int points = -1);
    bool isFull() const;
    /// Whether it takes points.
    bool IsActive() const { return m_bActive; }

private:
    static constexpr int kWindowSeconds = 5 * 24 * 3600;

    void onCreate();
    bool IsUnlocked() const;
    bool EnsureWindow() const;
    void RestartBuyTime() const;
    void StepForward();
    void OnComplete(float amount, bool last);
    void OnLockPass(Node* icon, bool last);
    void Complete();
    void OnClickCopyBank();

    Ref<nvGauge> GaugeBar;
    Ref<Label> MaxText;
    Ref<Node> GaugeGroup, TimerGroup, OnBuy;

    /// The bar, and what holds the tile while points fly to it.
    Ref<Node> QuestParent, TempParent;
    const CCopyBank* m_cCopyBank = nullptr;
    Ref<nvItemFlyEffect> m_cItemFlyEffect;
    float m_fCopyItem = 0;
    bool m_bActive = false, m_bCreate = false;
};
