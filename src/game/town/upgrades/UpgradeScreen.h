#pragma once

#include <functional>
#include <string>

#include "framework/services/pools/zPrefabPool.h"
#include "game/shell/GamePopup.h"
#include "game/town/floors/TimedReward.h"

class EffectPoint;
class Image;
class Label;
class ShopUpgrade;

/// A popup that shows a timed reward ripening, over two rows that shorten its period and raise its amount.
class UpgradeScreen : public GamePopup {
public:
    using Action = std::function<void()>;

    static void Describe(Schema<UpgradeScreen>& schema);

    void onCreate() override;
    /// By name alone it shows the first floor.
    void onOpen() override { Open("f1", {}); }
    /// `onChange` hears when the reward's period or amount has changed.
    virtual void Open(const std::string& floor, Action onChange) = 0;
    void Close() override;

protected:
    void Show(TimedReward reward, Action onChange);
    void Tick();
    virtual void ShowReady(bool ready) {}

    Ref<Label> NameText, DescText;
    Ref<Image> FillImage;
    TimedReward m_reward;
    Action m_onChange;

private:
    void OnTimer(DateTime now);
    void ShowAmount();
    void AddEffect(const Image& icon, const FloorUpgrade& upgrade);

    Ref<ShopUpgrade> TimeUpgrade, AmountUpgrade;
    Ref<Label> TimeText, AmountText;
    std::string AmountPrefix;
    Ref<Node> EffectGroup;
    Ref<EffectPoint> Point;

    zPrefabPool m_coins;
    bool m_bUpgraded = false;
};
