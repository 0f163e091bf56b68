#include "game/shops/partners/CouponScreen.h"

#include "engine/core/Strings.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutSource.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvButtonDisabled.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/shops/prefabRepairItem.h"
#include "game/shops/uiDiamondShop.h"

REGISTER_COMPONENT(CouponScreen, GamePopup);
REGISTER_COMPONENT(uiOneStoreCoupon, CouponScreen);
REGISTER_COMPONENT(uiPreRegCoupon, CouponScreen);
REGISTER_COMPONENT(uiWeenyBeenyCoupon, CouponScreen);
REGISTER_COMPONENT(uiEdiyaCoupon, CouponScreen);

namespace {

constexpr float kLoadingTimeOut = 30;
constexpr std::string_view kPaidProduct = "iap_";

const CouponScreen::Kind kOneStore{"onestore",
                                   "",
                                   "OneStoreUse",
                                   7,
                                   {"COUPON_HELP_ONESTORE", "COUPON_HELP_OK", "#COUPON_INVALID", "#CS_PROCESSING",
                                    "COUPON_SUCCESS", "#COUPON_USED", "#COUPON_SERVER_ERROR"}};
const CouponScreen::Kind kPreReg{"pre_reg",
                                 "CouponPreReg",
                                 "PreRegCouponUse",
                                 7,
                                 {"COUPON_HELP_INPUT", "COUPON_HELP_OK", "#COUPON_INVALID", "#CS_PROCESSING",
                                  "COUPON_SUCCESS", "#COUPON_USED", "#COUPON_SERVER_ERROR"}};
const CouponScreen::Kind kWeenyBeeny{"weenybeeny",
                                     "CouponWeenyBeeny",
                                     "WeenyBeenyCouponUse",
                                     3,
                                     {"COUPON_HELP_INPUT", "COUPON_HELP_OK", "#COUPON_INVALID", "#CS_PROCESSING",
                                      "COUPON_SUCCESS", "#COUPON_USED", "#COUPON_SERVER_ERROR"}};
const CouponScreen::Kind kEdiya{"ediya",
                                "CouponEdiya",
                                "EdiyaCouponUse",
                                3,
                                {"COUPON_HELP_INPUT", "COUPON_HELP_OK", "#COUPON_INVALID", "#CS_PROCESSING",
                                 "COUPON_SUCCESS", "#COUPON_USED", "#COUPON_SERVER_ERROR"}};

}  // namespace

uiOneStoreCoupon::uiOneStoreCoupon() : CouponScreen(kOneStore) {}
uiPreRegCoupon::uiPreRegCoupon() : CouponScreen(kPreReg) {}
uiWeenyBeenyCoupon::uiWeenyBeenyCoupon() : CouponScreen(kWeenyBeeny) {}
uiEdiyaCoupon::uiEdiyaCoupon() : CouponScreen(kEdiya) {}

void CouponScreen::Describe(Schema<CouponScreen>& schema) {
    schema.Field("ContentText", &CouponScreen::ContentText)
        .Field("ItemList", &CouponScreen::ItemList)
        .Field("ItemPrefab", &CouponScreen::ItemPrefab)
        .Field("LoadingOK", &CouponScreen::LoadingOK)
        .Field("OKButton", &CouponScreen::OKButton)
        .Field("CodeText", &CouponScreen::CodeText)
        .Field("RequestText", &CouponScreen::RequestText)
        .Field("DelayTimer", &CouponScreen::DelayTimer)
        .Field("CodeGroup", &CouponScreen::CodeGroup)
        .Optional("Money", &CouponScreen::Money)
        .Optional("Done", &CouponScreen::Done)
        .Handler("OnChangeCode", &CouponScreen::OnChangeCode)
        .Handler("OnTimerOut", &CouponScreen::OnTimerOut)
        .Handler("OnClickSendCode", &CouponScreen::OnClickSendCode);
}

void CouponScreen::onCreate() {
    if (!m_kind.setting.empty()) m_sCouponCode = Main::RvStringCfg(m_kind.setting);
}

bool CouponScreen::IsUsed() const {
    return Player::DB2->GetInt(m_kind.useMark) >= Main::Num1();
}

void CouponScreen::MarkUsed() {
    Player::DB2->SetInt(m_kind.useMark, Main::Num1());
}

std::string CouponScreen::TextOf(Message message) const {
    const std::string_view key = m_kind.texts[message];
    return key.starts_with('#') ? std::string(key) : nvLangMng::GetText(key);
}

void CouponScreen::ShowContent(Message message) {
    ContentText->SetText(TextOf(message));
}

void CouponScreen::CloseWithAlert(Message message) {
    Close();
    Main::Alert(TextOf(message));
}

void CouponScreen::Open() {
    if (isVisible()) return;
    m_bIAP = false;
    show();
    Breadcrumb("Open");
    nvRivetMng::inst()->Coupon_Set(Player::DB2.Get());
    ShowItemPanel(false);
    Reset();
    OKButton->GetNode()->SetActive(true);
    CodeText->GetNode()->SetActive(true);
    LoadingOK->SetActive(true);
    CodeGroup->SetActive(true);
    // A block that has ended already ends the countdown at once, which lifts the blocked look.
    DelayTimer->SetTimer(nvRivetMng::inst()->Coupon_DelayTimer(m_sCouponCode));
    if (DelayTimer->IsEndTimer()) OnTimerOut();
}

void CouponScreen::Reset() {
    CodeText->SetText(nvRivetMng::inst()->Coupon_GetCode(m_sCouponCode));
    OnChangeCode();
}

void CouponScreen::OnChangeCode() {
    const bool ready = Strings::Utf16Length(Strings::Trim(CodeText->Text())) >= m_kind.minLength;
    OKButton->SetInteractable(ready);
    if (const auto look = OKButton->GetComponent<nvButtonDisabled>()) look->SetEnable(ready);
    RequestText->SetActive(!ready);
    ShowContent(ready ? LongEnough : TooShort);
}

void CouponScreen::OnTimerOut() {
    LoadingOK->SetActive(false);
}

void CouponScreen::OnClickSendCode() {
    GameSnd::Play("click");
    if (LoadingOK->ActiveSelf() || !OKButton->IsInteractable()) return;
    if (!Main::CheckNetwork()) return Close();

    OKButton->GetNode()->SetActive(false);
    CodeText->GetNode()->SetActive(false);
    ContentText->SetText("");
    Main::StartLoading(0.85f, kLoadingTimeOut);
    m_sCSCode = std::string(Strings::Trim(CodeText->Text()));

    Player& player = *Player::inst();
    const nvRivetMng::Fields extra{{"i1", Player::DB2->GetString("InApp_sum")},
                                   {"i2", std::to_string(player.Diamond())},
                                   {"i3", std::to_string(player.Gold())}};
    nvRivetMng::inst()->Coupon_Request(
        m_sCouponCode, m_sCSCode,
        Owned(this, [this](const nvRivetMng::Items& items, CouponResult result) { OnResultCoupon(items, result); }),
        player.GetID(), player.GetLevel(), extra);
}

void CouponScreen::OnResultCoupon(const std::vector<nvItemPtr>& items, CouponResult result) {
    Main::StopLoading();
    switch (result) {
        case CouponResult::Response: return ShowItems(items);
        case CouponResult::Empty: return CloseWithAlert(Invalid);
        case CouponResult::Ready: return CloseWithAlert(Processing);
        case CouponResult::Success:
            MarkUsed();
            Player::inst()->Save();
            return CloseWithAlert(Used);
        default: return CloseWithAlert(Failure);
    }
}

void CouponScreen::ShowItems(const std::vector<nvItemPtr>& items) {
    ShowContent(Granted);
    ShowItemPanel(false);
    Player& player = *Player::inst();

    // Everything is granted here, before the reply's frame ends: the service client saves the grant with the code's
    // mark once this returns, and only then confirms the code.
    std::vector<std::pair<nvItemPtr, Ref<prefabRepairItem>>> shown;
    for (const nvItemPtr& item : items) {
        const std::string id = item->xID.AsString();
        if (id.starts_with(kPaidProduct)) {
            for (int i = 0; i < item->xNum.AsInt(); ++i) player.InAppBuy_Push(id.substr(kPaidProduct.size()));
            Main::SetRepairInApp(true);
            m_bIAP = true;
            continue;
        }
        const auto row = nvTransform::GetOrNewComponent<prefabRepairItem>(ItemList, std::ssize(shown), ItemPrefab);
        row->GetNode()->SetActive(true);
        row->Set(item);
        shown.emplace_back(item, row);
    }

    if (items.empty()) {
        nvRivetMng::inst()->Coupon_Log("no_item");
        return Close();
    }
    if (shown.empty()) return Close();

    ShowItemPanel(true);
    CodeGroup->SetActive(false);
    Layout::Rebuild(*GetNode());
    for (const auto& [item, row] : shown) {
        if (Money) {
            Money->Add(item, row->GetPosition());
        } else {
            MoneyPanel::Grant(item);
        }
    }
    MarkUsed();
}

void CouponScreen::ShowItemPanel(bool show) {
    if (!show) nvTransform::AllHideChilds(ItemList);
    // The rows sit in a panel of their own, which shows only with them.
    if (Node* panel = ItemList->Parent(); panel && panel != GetNode()) panel->SetActive(show);
    // The gifts are granted as they show: the one thing left to do is to close, which a button says.
    if (Done) Done->SetActive(show);
}

void CouponScreen::Close() {
    if (!isVisible()) return;
    if (std::exchange(m_bIAP, false)) Main::OpenRepairInApp(m_sCSCode);
    GamePopup::Close();
}

// ---- The brand coupon that goes once used

void uiWeenyBeenyCoupon::Open() {
    if (isVisible() || !Main::CheckNetwork() || IsUsed()) return;
    CouponScreen::Open();
}

void uiWeenyBeenyCoupon::Close() {
    if (!isVisible()) return;
    CouponScreen::Close();
    if (!IsUsed()) return;
    if (const auto shop = Main::GetUI<uiDiamondShop>("DiamondShop")) shop->HideWeenyBeenyCoupon();
}
