#pragma once

#include <memory>

#include "engine/core/Json.h"
#include "game/shell/GamePopup.h"

class Image;
class Label;
class MoneyPanel;
class nvLongTouchDown;
class zScalePumpLoop;
struct Sprite;

/// One reward of a level, which may be kept wrapped for a moment.
class LevelUpItem : public Component {
public:
    static void Describe(Schema<LevelUpItem>& schema);

    void Set(std::shared_ptr<const Sprite> sprite, int count, float delay);

private:
    void showItem(bool show);

    Ref<Image> ItemImage;
    Ref<Node> LoadingImage, ItemGroup;
    Ref<Label> NumText;
};

/// The popup "LevelUp", in which the rewards of the levels reached are claimed one level at a time.
class uiLevelUp : public GamePopup {
public:
    static void Describe(Schema<uiLevelUp>& schema);

    void onCreate() override;
    void onOpen() override { Open(); }
    void Open();
    void Close() override;
    void OnClose() override;

    /// The [id, count] pairs of the level after the `claimed` ones: from its own row, its ten's, or the common one.
    static Json getRewardItems(const Json& table, int claimed);

private:
    /// True for as long as holding the button should go on claiming.
    bool OnClickRewardItems();
    void UpdateRewardItems(float delay);
    void refreshRewardItems();
    void setEnableRewardButton(bool on);
    static bool HasWaitingReward();
    static Json NextRewards();

    Ref<zScalePumpLoop> ScalePumpLoop;
    Ref<Node> DisableRewardImage, DisableLoadingImage, RewardItems;
    Ref<Label> LevelText, AboutText;
    Ref<nvLongTouchDown> LongTouchDown;
    Ref<MoneyPanel> Money;
    float RewardNextTime = 1;
};
