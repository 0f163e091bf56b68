#include "game/shell/Main/Main.h"
#include "game/shell/dialogs/Overlays.h"
#include "game/shell/dialogs/uiAlert.h"
#include "game/shell/dialogs/uiCloudSelect.h"
#include "game/shell/dialogs/uiConfirm.h"
#include "game/shops/uiBuyConfirm.h"

namespace {

Ref<uiAlert> AlertUI() {
    return Main::GetUI<uiAlert>("Alert");
}

void CloseIfOpen(std::string_view name) {
    if (Main::IsUIVisible(name)) Main::GetUI<GamePopup>(name)->Close();
}

}  // namespace

void Main::Alert(const std::string& message, TextAction callback, const std::string& picture, float delay, int number) {
    AlertUI()->Open(message, std::move(callback), {.picture = picture, .delay = delay, .number = number});
}

void Main::AlertConfirm(const std::string& message, TextAction callback, bool closeButton) {
    AlertUI()->Open(message, std::move(callback), {.confirm = true, .closeButton = closeButton});
}

void Main::AlertRestart(const std::string& message, TextAction callback) {
    AlertUI()->Open(message, std::move(callback), {.callBackOnClose = true});
}

void Main::Confirm(const std::string& message, TextAction callback) {
    GetUI<uiConfirm>("Confirm")->Open(message, std::move(callback));
}

void Main::BuyConfirm(const std::string& message, int price, Action callback, BuyPay pay) {
    GetUI<uiBuyConfirm>("BuyConfirm")->Open(message, std::move(callback), price, pay);
}

void Main::CloudSelect(const std::string& autoInfo, int autoLevel, const std::string& userInfo, int userLevel,
                       const std::string& defaultKey, TextAction callback) {
    mCloudSelectUI()->Open(autoInfo, autoLevel, userInfo, userLevel, defaultKey, std::move(callback));
}

void Main::OnSaveResult(const std::string& result, const std::string& fileName) {
    Alert(result + "@\n@" + fileName);
}

void Main::StartLoading(float alpha, float timeOut) {
    GetUI<uiLoading>("Loading")->Open(alpha, timeOut, {});
}

void Main::StartLoadingText(const std::string& text, float timeOut) {
    GetUI<uiLoading>("Loading")->Open(0.85f, timeOut, text);
}

void Main::StopLoading() {
    CloseIfOpen("Loading");
}

void Main::StartLoading2(float alpha, Action action) {
    GetUI<uiLoading2>("Loading2")->Open(alpha, std::move(action));
}

void Main::StopLoading2() {
    CloseIfOpen("Loading2");
}

void Main::StartLoading3(float alpha, Action action) {
    GetUI<uiLoading3>("Loading3")->Open(alpha, std::move(action));
}

void Main::StopLoading3() {
    CloseIfOpen("Loading3");
}

void Main::LockScreen() {
    GetUI<uiLockScreen>("LockScreen")->Open();
}

void Main::UnLockScreen(float delay) {
    const auto unlock = [] { CloseIfOpen("LockScreen"); };
    delay > 0 ? inst()->Invoke(delay, unlock) : unlock();
}

void Main::ScreenTransitionIn(Action action) {
    GetUI<uiScreenTransition>("ScreenTransition")->FadeIn(std::move(action));
}

void Main::ScreenTransitionOut(Action action) {
    GetUI<uiScreenTransition>("ScreenTransition")->FadeOut(std::move(action));
}
