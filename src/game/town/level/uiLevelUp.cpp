#include "game/town/level/uiLevelUp.h"

#include "engine/core/Format.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/motion/zScalePumpLoop.h"
#include "framework/ui/widgets/nvLongTouchDown.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(LevelUpItem, Component);
REGISTER_COMPONENT(uiLevelUp, GamePopup);

namespace {

constexpr float kCloseDelay = 2.2f;

int CountOf(const Json& reward) {
    return std::max(reward[1].AsInt(), 1);
}

std::string RewardStory() {
    return Format("level_reward{0}", Player::inst()->GetLevel());
}

}  // namespace

void LevelUpItem::Describe(Schema<LevelUpItem>& schema) {
    schema.Field("ItemImage", &LevelUpItem::ItemImage)
        .Field("LoadingImage", &LevelUpItem::LoadingImage)
        .Field("ItemGroup", &LevelUpItem::ItemGroup)
        .Field("NumText", &LevelUpItem::NumText);
}

void LevelUpItem::Set(SpritePtr sprite, int count, float delay) {
    CancelInvoke();
    ItemImage->SetSprite(std::move(sprite));
    // A single piece shows no count, as in the game's other reward lists.
    NumText->SetText(nvInteger::ToComma(count));
    NumText->SetActive(count > 1);
    showItem(delay <= 0);
    if (delay > 0) Invoke(delay, [this] { showItem(true); });
}

void LevelUpItem::showItem(bool show) {
    LoadingImage->SetActive(!show);
    ItemGroup->SetActive(show);
}

void uiLevelUp::Describe(Schema<uiLevelUp>& schema) {
    schema.Field("ScalePumpLoop", &uiLevelUp::ScalePumpLoop)
        .Field("DisableRewardImage", &uiLevelUp::DisableRewardImage)
        .Field("DisableLoadingImage", &uiLevelUp::DisableLoadingImage)
        .Field("RewardItems", &uiLevelUp::RewardItems)
        .Field("RewardNextTime", &uiLevelUp::RewardNextTime)
        .Field("LongTouchDown", &uiLevelUp::LongTouchDown)
        .Field("LevelText", &uiLevelUp::LevelText)
        .Field("AboutText", &uiLevelUp::AboutText)
        .Field("Money", &uiLevelUp::Money);
}

void uiLevelUp::onCreate() {
    LongTouchDown->OnCallfunc.Subscribe(this, [this] { return OnClickRewardItems(); });
}

void uiLevelUp::Open() {
    if (isVisible()) return;
    Main::ExceptionLog("uiShare::Open");
    show();
    UpdateRewardItems(0);
    refreshRewardItems();
    Main::SetCloseStory(Format("level{0}", Player::inst()->GetLevel()));
    Main::StartStory(RewardStory());
    Main::ShowBanner();
}

void uiLevelUp::Close() {
    if (!isVisible()) return;
    CancelInvoke();
    GamePopup::Close();
    Main::HideBanner();
}

void uiLevelUp::OnClose() {
    Main::HideTutorial();
    Main::SetCloseStory(RewardStory());
    GamePopup::OnClose();
}

Json uiLevelUp::getRewardItems(const Json& table, int claimed) {
    const int level = claimed + 1;
    for (const std::string& row : {Format("{0}", level), Format("{0}-", level / 10 * 10)})
        if (table[row]["reward"].Count() > 0) return table[row]["reward"];
    return table["0"]["reward"];
}

Json uiLevelUp::NextRewards() {
    return getRewardItems(nvRivetMng::inst()->GetObjectArray("shoplv_reward"), Player::inst()->GetFloorLevelReward());
}

bool uiLevelUp::HasWaitingReward() {
    return Player::inst()->GetFloorLevelReward() < Player::inst()->GetLevel();
}

void uiLevelUp::UpdateRewardItems(float delay) {
    const Json rewards = NextRewards();
    nvTransform::RecycleChilds<LevelUpItem>(RewardItems, rewards.Items(), [delay](auto& cell, const Json& reward) {
        cell.Set(Main::GetSprite(reward[0].AsString()), CountOf(reward), delay);
    });
    const int level = Player::inst()->GetFloorLevelReward() + 1;
    LevelText->SetText(std::to_string(level));
    AboutText->SetText(Format(nvLangMng::GetText(HasWaitingReward() ? "LEVELUP_READY" : "LEVELUP_NEXT"), level));
}

void uiLevelUp::refreshRewardItems() {
    DisableLoadingImage->SetActive(false);
    setEnableRewardButton(HasWaitingReward());
}

void uiLevelUp::setEnableRewardButton(bool on) {
    DisableRewardImage->SetActive(!on);
    ScalePumpLoop->SetActive(on);
}

bool uiLevelUp::OnClickRewardItems() {
    if (!HasWaitingReward() || DisableRewardImage->ActiveSelf()) return HasWaitingReward();
    GameSnd::Play("levelup_reward_b");
    Main::HideTutorial();
    setEnableRewardButton(false);

    const Json rewards = NextRewards();
    Player::inst()->xShopLv_reward.AddInt(1);
    for (int i = 0; i < rewards.Count(); ++i)
        Money->Add(rewards[i][0].AsString(), CountOf(rewards[i]), RewardItems->Child(i)->Position());
    Player::inst()->OnLevelReward.Raise();

    // The numbers of what was claimed would rest on the next level's rewards, which unwrap in their place.
    Invoke(RewardNextTime / 2, [this] { Money->HideNumbers(); });
    DisableLoadingImage->SetActive(HasWaitingReward());
    if (HasWaitingReward())
        Invoke(RewardNextTime / 2, [this] { refreshRewardItems(); });
    else
        Invoke(kCloseDelay, [this] { Close(); });
    UpdateRewardItems(RewardNextTime / 2);
    return true;
}
