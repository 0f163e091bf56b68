#pragma once

#include <string>

#include "framework/foundation/nvSingleton.h"

/// Connects the offer wall's SDK, once a run. A failed connection is not tried again.
class TapjoyConnector : public nvSingleton<TapjoyConnector> {
public:
    static Ref<TapjoyConnector> Instance() { return inst(); }

    /// Does nothing without a key, and may then be called again.
    void InitTapjoy();
    bool IsConnectSuccess() const { return m_connected; }

    /// From the settings "services.offerWall".
    std::string SDKKey_AOS;

protected:
    void OnSingletonAwake() override;
    void Start() override { InitTapjoy(); }

private:
    bool isInit = false;
    bool m_connected = false;
};
