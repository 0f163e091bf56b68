#pragma once

#include <memory>
#include <string>

#include "game/shell/GamePopup.h"

class ShopInAuthManager;
class WebView;

/// The screen over the game while the partner mall's page shows. It keeps one web view between openings; closing
/// hides the page (by the page's "close_webview", the player's close, or the back key) and has the mall's manager
/// check the orders.
class WebViewManager : public GamePopup {
public:
    static void Describe(Schema<WebViewManager>& schema);

    void StartWebView(ShopInAuthManager* manager, const std::string& url);
    void CloseWebview();
    void OnClose() override;
    bool IsPageShown() const { return curVisible; }
    WebView* GetWebView() const { return webViewObject.get(); }
    /// The address of the page last loaded whole.
    const std::string& LoadedAddress() const { return m_loaded; }

private:
    void Create();

    Ref<ShopInAuthManager> _shopInAuthManager;
    std::unique_ptr<WebView> webViewObject;
    bool curVisible = false;
    std::string m_loaded;
};
