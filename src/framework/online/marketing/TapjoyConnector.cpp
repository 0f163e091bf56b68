#include "framework/online/marketing/TapjoyConnector.h"

#include "engine/io/Settings.h"
#include "platform/OfferWall.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(TapjoyConnector, Component);

void TapjoyConnector::OnSingletonAwake() {
    SDKKey_AOS = Settings::GetString("services.offerWall.androidKey");
}

void TapjoyConnector::InitTapjoy() {
    if (isInit || SDKKey_AOS.empty()) return;
    OfferWall& sdk = Platform::Get<OfferWall>();
    sdk.OnConnectSuccess.Subscribe(this, [this] { m_connected = true; });
    sdk.OnConnectFailed.Subscribe(this, [this](int, const std::string&) { m_connected = false; });
    sdk.Connect(SDKKey_AOS);
    isInit = true;
}
