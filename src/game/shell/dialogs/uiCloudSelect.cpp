#include "game/shell/dialogs/uiCloudSelect.h"

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"

REGISTER_COMPONENT(uiCloudSelect, GamePopup);

namespace {

constexpr Color COLOR_ROW_ON{1, 1, 1, 1};
constexpr Color COLOR_ROW_OFF{0.62f, 0.62f, 0.62f, 1};

}  // namespace

void uiCloudSelect::CSaveRow::Describe(Schema<CSaveRow>& schema) {
    schema.Field("mInfoText", &CSaveRow::mInfoText)
        .Field("mCheckObj", &CSaveRow::mCheckObj)
        .Field("mBgImage", &CSaveRow::mBgImage);
}

void uiCloudSelect::CSaveRow::Select(bool selected) const {
    mCheckObj->SetActive(selected);
    mBgImage->SetColor(selected ? COLOR_ROW_ON : COLOR_ROW_OFF);
}

std::string uiCloudSelect::Standing(int level, int diamonds) {
    return Format(nvLangMng::GetText("CLOUD_SAVE_STANDING"), level, diamonds);
}

std::string uiCloudSelect::SaveInfo(int level, int diamonds, int64_t unixTime) {
    return Standing(level, diamonds) + "\n" +
           Format(nvLangMng::GetText("CLOUD_SAVE_DATE"),
                  nvDateTime::FromUnixTime(unixTime).ToString("yyyy-MM-dd HH:mm"));
}

void uiCloudSelect::Describe(Schema<uiCloudSelect>& schema) {
    schema.Field("mTitleText", &uiCloudSelect::mTitleText)
        .Field("mListGroup", &uiCloudSelect::mListGroup)
        .Field("mAutoRow", &uiCloudSelect::mAutoRow)
        .Field("mUserRow", &uiCloudSelect::mUserRow)
        .Field("mPairGroup", &uiCloudSelect::mPairGroup)
        .Field("mAutoInfoText", &uiCloudSelect::mAutoInfoText)
        .Field("mUserInfoText", &uiCloudSelect::mUserInfoText)
        .Handler("OnClickRow", &uiCloudSelect::OnClickRow)
        .Handler("OnClickLoad", &uiCloudSelect::OnClickLoad)
        .Handler("OnClickButton", &uiCloudSelect::OnClickButton);
}

void uiCloudSelect::Open(const std::string& autoInfo, int autoLevel, const std::string& userInfo, int userLevel,
                         const std::string& defaultKey, Main::TextAction callback) {
    Show(false, std::move(callback), nullptr);
    Breadcrumb("Open default=" + defaultKey);
    mAutoRow.mInfoText->SetText(autoInfo);
    mUserRow.mInfoText->SetText(userInfo);
    m_nAutoLv = autoLevel;
    m_nUserLv = userLevel;
    m_sDefaultKey = defaultKey == RESULT_USER ? RESULT_USER : RESULT_AUTO;
    Select(m_sDefaultKey);
}

void uiCloudSelect::OpenLoadOrSave(const std::string& cloudInfo, const std::string& deviceInfo,
                                   Main::TextAction callback, Main::Action onClosed) {
    Show(true, std::move(callback), std::move(onClosed));
    Breadcrumb("OpenLoadOrSave");
    mAutoInfoText->SetText(cloudInfo);
    mUserInfoText->SetText(deviceInfo);
}

void uiCloudSelect::Show(bool pair, Main::TextAction callback, Main::Action onClosed) {
    show();
    mListGroup->SetActive(!pair);
    mPairGroup->SetActive(pair);
    mTitleText->SetTextKey(pair ? "CLOUD_LOAD_CONFIRM" : "CLOUD_SELECT_TITLE");
    m_onCallBack = std::move(callback);
    m_onClosed = std::move(onClosed);
    GameSnd::Play("alert");
}

void uiCloudSelect::Select(const std::string& key) {
    m_sSelectKey = key;
    mAutoRow.Select(key == RESULT_AUTO);
    mUserRow.Select(key == RESULT_USER);
}

void uiCloudSelect::OnClickRow(const std::string& key) {
    if (!isVisible() || key == m_sSelectKey) return;
    if (key != RESULT_AUTO && key != RESULT_USER) return Breadcrumb("OnClickRow invalid=" + key);
    GameSnd::Play("click");
    Select(key);
}

void uiCloudSelect::OnClickLoad() {
    if (!isVisible()) return;
    const auto level = [this](const std::string& key) { return key == RESULT_USER ? m_nUserLv : m_nAutoLv; };
    if (level(m_sSelectKey) >= level(m_sDefaultKey)) return Decide(m_sSelectKey);
    // With a close button, so that a player who has no back key can say no.
    Main::AlertConfirm("#CLOUD_SELECT_LOWLV",
                       Owned(this,
                             [this](const std::string& result) {
                                 if (result == "OK") Decide(m_sSelectKey);
                             }),
                       true);
}

void uiCloudSelect::OnClickButton(const std::string& side) {
    if (!isVisible()) return;
    if (side == RESULT_AUTO || side == RESULT_USER) return Decide(side == RESULT_AUTO ? RESULT_LOAD : RESULT_SAVE);
    Breadcrumb("OnClickButton invalid=" + side);
    Close();
}

void uiCloudSelect::Decide(std::string result) {
    if (!isVisible()) return;
    const auto callback = std::exchange(m_onCallBack, nullptr);
    m_onClosed = nullptr;
    OnClose();
    if (callback) callback(result);
}

void uiCloudSelect::Close() {
    if (!isVisible()) return;
    m_onCallBack = nullptr;
    const auto onClosed = std::exchange(m_onClosed, nullptr);
    GamePopup::Close();
    if (onClosed) onClosed();
}
