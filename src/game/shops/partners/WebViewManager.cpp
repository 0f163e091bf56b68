#include "game/shops/partners/WebViewManager.h"

#include "engine/core/Log.h"
#include "framework/services/sound/GameSnd.h"
#include "game/shops/partners/ShopInAuthManager.h"
#include "platform/Platform.h"
#include "platform/WebView.h"

REGISTER_COMPONENT(WebViewManager, GamePopup);

void WebViewManager::Describe(Schema<WebViewManager>&) {}

void WebViewManager::Create() {
    webViewObject = Platform::Get<WebViews>().Create();
    WebView& view = *webViewObject;
    view.OnMessage.Subscribe(this, [this](const std::string& message) {
        Log::Info("CallFromJS[{0}]", message);
        if (message == "close_webview") CloseWebview();
    });
    view.OnLoaded.Subscribe(this, [this](const std::string& url) { m_loaded = url; });
    view.OnClosed.Subscribe(this, [this] { CloseWebview(); });
    view.OnError.Subscribe(this, [this](const std::string& reason) {
        Log::Warning("WebView Error : {0}", reason);
        // Nothing is left to show: the player is not kept waiting before a page that does not come.
        if (curVisible && webViewObject && webViewObject->Address().empty()) CloseWebview();
    });
    view.OnHttpError.Subscribe(this, [](int status, const std::string& url) {
        Log::Warning("WebView Error : {0} {1}", status, WebAddresses::ForLog(url));
    });
}

void WebViewManager::StartWebView(ShopInAuthManager* manager, const std::string& url) {
    _shopInAuthManager = manager;
    if (!webViewObject) Create();
    webViewObject->SetAllowedHosts(manager ? manager->AllowedHosts() : std::vector<std::string>());
    show();
    curVisible = true;
    m_loaded.clear();
    webViewObject->SetMargins(0, 0, 0, 0);
    webViewObject->Load(url);
    webViewObject->Show();
    // Not the address: it carries the code.
    Log::Info("[Shopin] The partner mall's web view opened");
}

void WebViewManager::CloseWebview() {
    if (!curVisible) return;
    curVisible = false;
    if (webViewObject) webViewObject->Hide();
    if (isVisible()) GamePopup::Close();
    if (_shopInAuthManager) _shopInAuthManager->OnWebViewClose();
}

void WebViewManager::OnClose() {
    GameSnd::Play("click");
    CloseWebview();
    if (isVisible()) GamePopup::Close();
}
