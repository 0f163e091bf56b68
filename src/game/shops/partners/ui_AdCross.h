#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/shell/GamePopup.h"

struct CAdCross;
class Image;
class Label;
class MoneyPanel;
class nvHourTimer;

/// Whether a promoted app is on the device.
namespace AdCrossInstall {

bool IsInstalled(const std::string& package);
bool IsAnyInstalled(const std::vector<std::string>& packages);
bool CanReward(const CAdCross* row);

}  // namespace AdCrossInstall

/// One promoted app's view in the cross-promotion popup.
class ui_AdCrossItem : public Component {
public:
    static void Describe(Schema<ui_AdCrossItem>& schema);

    void Set(const CAdCross& row);
    void SetRewardMode(bool reward);
    void ShowLoading(bool shown);
    Vec2 GetItemPos() const;

private:
    Ref<Image> ItemImage;
    Ref<Label> ItemNumText;
    Ref<Node> Loading, TextGo, TextReward;
};

/// Advertises another app of ours and pays once when it is installed: the button sends the player to the app's
/// link; back in the game it checks up to ten times, a second apart, and pays the row's reward.
class ui_AdCross : public GamePopup {
public:
    static constexpr int INSTALL_RECHECK_COUNT = 10;
    static constexpr float INSTALL_RECHECK_DELAY = 1;

    static void Describe(Schema<ui_AdCross>& schema);

    void onOpen() override {}
    void Open(const CAdCross* row, int64_t endTime, std::function<void(const std::string&)> result);
    void OnClickAdCross();
    void GiveReward();
    void Close() override;
    void OnClose() override;
    bool IsRewardMode() const { return m_bRewardMode; }
    bool IsRewarded() const { return m_bRewarded; }

protected:
    void OnEnable() override;

private:
    void closeWithResult(const std::string& result);
    void OnReturn();
    Routine Recheck();

    Ref<Node> AdCrossList;
    Ref<nvHourTimer> EventTimer;
    Ref<MoneyPanel> Money;
    std::function<void(const std::string&)> m_actResult;
    const CAdCross* m_cAdCross = nullptr;
    Ref<ui_AdCrossItem> m_cAdCrossItem;
    bool m_bWaitForeground = false, m_bRewardMode = false, m_bRewarded = false, m_bLockScreen = false;
    RoutineHandle m_corRecheck;
};
