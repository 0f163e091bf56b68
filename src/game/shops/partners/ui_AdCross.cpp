#include "game/shops/partners/ui_AdCross.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/cells/nvItem.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/tables/shops/ProductTables.h"
#include "platform/InstalledApps.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"

REGISTER_COMPONENT(ui_AdCrossItem, Component);
REGISTER_COMPONENT(ui_AdCross, GamePopup);

namespace {

constexpr float kCloseAfterReward = 2.5f;
constexpr float kLinkOut = 0.5f;

}  // namespace

// ---- The installed-app test

bool AdCrossInstall::IsInstalled(const std::string& package) {
    if (package.empty()) return false;
    try {
        return Platform::Get<InstalledApps>().IsInstalled(package);
    } catch (const std::exception&) {
        return false;
    }
}

bool AdCrossInstall::IsAnyInstalled(const std::vector<std::string>& packages) {
    for (const std::string& package : packages)
        if (IsInstalled(package)) return true;
    return false;
}

bool AdCrossInstall::CanReward(const CAdCross* row) {
    return row && IsAnyInstalled(row->AppIdentifiers);
}

// ---- One app's view

void ui_AdCrossItem::Describe(Schema<ui_AdCrossItem>& schema) {
    schema.Field("ItemImage", &ui_AdCrossItem::ItemImage)
        .Field("ItemNumText", &ui_AdCrossItem::ItemNumText)
        .Field("Loading", &ui_AdCrossItem::Loading)
        .Field("TextGo", &ui_AdCrossItem::TextGo)
        .Field("TextReward", &ui_AdCrossItem::TextReward);
}

void ui_AdCrossItem::Set(const CAdCross& row) {
    ShowLoading(false);
    SetRewardMode(false);
    GetNode()->SetActive(!row.xItems.empty());
    if (row.xItems.empty()) return;
    const nvItemPtr& first = row.xItems.front();
    if (ItemImage) ItemImage->SetSprite(Main::GetSprite(first->xID.AsString()));
    if (ItemNumText) ItemNumText->SetText(nvInteger::ToComma(first->xNum.AsInt()));
}

void ui_AdCrossItem::SetRewardMode(bool reward) {
    if (TextReward) TextReward->SetActive(reward);
    if (TextGo) TextGo->SetActive(!reward);
}

void ui_AdCrossItem::ShowLoading(bool shown) {
    if (Loading) Loading->SetActive(shown);
}

Vec2 ui_AdCrossItem::GetItemPos() const {
    return ItemImage ? ItemImage->GetNode()->Position() : GetNode()->Position();
}

// ---- The popup

void ui_AdCross::Describe(Schema<ui_AdCross>& schema) {
    schema.Field("AdCrossList", &ui_AdCross::AdCrossList)
        .Optional("EventTimer", &ui_AdCross::EventTimer)
        .Optional("Money", &ui_AdCross::Money)
        .Handler("OnClickAdCross", &ui_AdCross::OnClickAdCross);
}

void ui_AdCross::Open(const CAdCross* row, int64_t endTime, std::function<void(const std::string&)> result) {
    if (!row) return;
    const Ref<Node> shown = nvTransform::AllHideChildsStartsWith(AdCrossList.Get(), row->ID);
    if (!shown) return;
    Ref<ui_AdCrossItem> item = shown->GetComponent<ui_AdCrossItem>();
    if (!item) return;
    show();
    m_cAdCrossItem = item;
    item->Set(*row);
    m_cAdCross = row;
    m_actResult = std::move(result);
    m_bRewarded = m_bLockScreen = m_bWaitForeground = false;
    m_bRewardMode = AdCrossInstall::CanReward(row);
    item->SetRewardMode(m_bRewardMode);
    if (EventTimer) EventTimer->SetTimer(endTime);
}

void ui_AdCross::OnEnable() {
    GamePopup::OnEnable();
    Listen(Main::OnForeGroundMode, [this] { OnReturn(); });
}

void ui_AdCross::OnClickAdCross() {
    if (!m_cAdCross) return;
    GameSnd::Play("click");
    if (m_bRewardMode) {
        if (AdCrossInstall::CanReward(m_cAdCross)) return GiveReward();
        m_bRewardMode = false;
        if (m_cAdCrossItem) m_cAdCrossItem->SetRewardMode(false);
        return;
    }
    if (m_cAdCross->OneLink.empty()) return;
    m_bWaitForeground = true;
    Main::LockScreen();
    m_bLockScreen = true;
    if (m_cAdCrossItem) m_cAdCrossItem->ShowLoading(true);
    Platform::Get<UrlOpener>().Open(m_cAdCross->OneLink);
    // A desktop stays in front while the link shows, so the check starts once the link is out; a phone starts it on
    // coming back.
    m_corRecheck.Stop();
    m_corRecheck = StartRoutine([this]() -> Routine {
        co_await RealSeconds(kLinkOut);
        OnReturn();
    }());
}

void ui_AdCross::OnReturn() {
    if (!m_bWaitForeground) return;
    m_bWaitForeground = false;
    if (m_cAdCrossItem) m_cAdCrossItem->ShowLoading(false);
    if (std::exchange(m_bLockScreen, false)) Main::UnLockScreen();
    m_corRecheck.Stop();
    m_corRecheck = StartRoutine(Recheck());
}

Routine ui_AdCross::Recheck() {
    for (int check = 0; check < INSTALL_RECHECK_COUNT; ++check) {
        if (!m_cAdCross || m_bRewarded) co_return;
        if (AdCrossInstall::CanReward(m_cAdCross)) {
            GiveReward();
            co_return;
        }
        co_await RealSeconds(INSTALL_RECHECK_DELAY);
    }
}

void ui_AdCross::GiveReward() {
    if (!m_cAdCross || m_bRewarded) return;
    m_bRewarded = true;
    if (m_cAdCrossItem) m_cAdCrossItem->ShowLoading(false);
    if (std::exchange(m_bLockScreen, false)) Main::UnLockScreen();
    const Vec2 from = m_cAdCrossItem ? m_cAdCrossItem->GetItemPos() : GetNode()->Position();
    for (const nvItemPtr& item : m_cAdCross->xItems) {
        if (Money) {
            Money->Add(item, from);
        } else {
            MoneyPanel::Grant(item);
        }
    }
    Player::inst()->GameLog("ad_cross", {{"adid", m_cAdCross->ID}});
    // The caller marks the offer done; the grant and its mark reach the disk together.
    if (m_actResult) m_actResult("Reward");
    Player::inst()->Save(false);
    StartRoutine([this]() -> Routine {
        co_await RealSeconds(kCloseAfterReward);
        closeWithResult("Close");
    }());
}

void ui_AdCross::Close() {
    if (!isVisible()) return;
    if (m_cAdCrossItem) m_cAdCrossItem->ShowLoading(false);
    if (std::exchange(m_bLockScreen, false)) Main::UnLockScreen();
    closeWithResult("Close");
}

void ui_AdCross::OnClose() {
    GameSnd::Play("click");
    Close();
}

void ui_AdCross::closeWithResult(const std::string& result) {
    if (!isVisible()) return;
    auto action = std::move(m_actResult);
    m_actResult = nullptr;
    m_corRecheck.Stop();
    GamePopup::Close();
    if (action) action(result);
}
