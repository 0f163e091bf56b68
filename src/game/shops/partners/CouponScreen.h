#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/cells/nvItem.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/shell/GamePopup.h"

class Button;
class InputField;
class Label;
class MoneyPanel;
class nvHourTimer;

/// A screen on which the player types a coupon code and redeems it at the coupon service. The four coupons of the
/// diamond shop are one design: they differ in the category sent, the mark that records their use, the length of code
/// that may be sent and whether their texts are fixed or come from the language tables.
///
/// A redeemed coupon pays at once, in the reply's own frame: the service client marks the code as granted, the grant
/// and the mark reach the disk in one save, and only then does the service hear that the code was used.
class CouponScreen : public GamePopup {
public:
    static void Describe(Schema<CouponScreen>& schema);

    /// What tells one coupon from another.
    struct Kind {
        std::string_view category;
        /// The user setting that replaces the category, or empty to keep it.
        std::string_view setting;
        std::string_view useMark;
        int minLength;
        /// The texts for "too short", "long enough", invalid, being processed, granted, used and a failure. Those
        /// that begin with "#" are shown in an alert; the others are keys of the content line.
        std::string_view texts[7];
        /// Texts that are shown as they stand, not looked up.
        bool fixedTexts = false;
    };

    void onCreate() override;
    void onOpen() override { Open(); }
    virtual void Open();
    void Close() override;

    void OnChangeCode();
    void OnTimerOut();
    void OnClickSendCode();
    void OnResultCoupon(const std::vector<nvItemPtr>& items, CouponResult result);

    bool IsUsed() const;
    const std::string& Category() const { return m_sCouponCode; }
    const std::string& SentCode() const { return m_sCSCode; }

protected:
    explicit CouponScreen(const Kind& kind) : m_kind(kind), m_sCouponCode(kind.category) {}

private:
    enum Message { TooShort, LongEnough, Invalid, Processing, Granted, Used, Failure };

    std::string TextOf(Message message) const;
    void ShowContent(Message message);
    /// Closes the screen, then shows the message's alert.
    void CloseWithAlert(Message message);
    void Reset();
    void MarkUsed();
    void ShowItems(const std::vector<nvItemPtr>& items);
    void ShowItemPanel(bool show);

    const Kind& m_kind;

    Ref<Label> ContentText;
    Ref<Node> ItemList, ItemPrefab, LoadingOK;
    Ref<Button> OKButton;
    Ref<InputField> CodeText;
    Ref<Node> RequestText;
    Ref<nvHourTimer> DelayTimer;
    Ref<Node> CodeGroup;
    Ref<MoneyPanel> Money;
    Ref<Node> Done;

    bool m_bIAP = false;
    std::string m_sCSCode;
    std::string m_sCouponCode;
};

/// The coupon of the Korean store.
class uiOneStoreCoupon : public CouponScreen {
public:
    uiOneStoreCoupon();
};

/// The coupon that pre-registered players were sent.
class uiPreRegCoupon : public CouponScreen {
public:
    uiPreRegCoupon();
};

/// A brand's coupon, offered only while online and until it is used; once used, the diamond shop's button for it goes.
class uiWeenyBeenyCoupon : public CouponScreen {
public:
    uiWeenyBeenyCoupon();
    void Open() override;
    void Close() override;
};

/// Another brand's coupon.
class uiEdiyaCoupon : public CouponScreen {
public:
    uiEdiyaCoupon();
};
