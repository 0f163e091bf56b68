#pragma once

#include <functional>

#include "framework/ui/zViewBehaviour.h"

/// The puzzle quest's package popup: a harbour picture beside what the package holds. It sells nothing itself; its
/// button hands over to the event's own package window, which the opener gives it.
class uie_PackagePuzzle : public zViewBehaviour {
public:
    static void Describe(Schema<uie_PackagePuzzle>& schema);

    void onOpen() override { show(); }
    void Open(std::function<void()> onShop = {});
    void Close();
    void OnClose();
    void OnClickShop();

private:
    std::function<void()> m_onShop;
};
