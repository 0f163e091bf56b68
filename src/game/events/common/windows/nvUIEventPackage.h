#pragma once

#include <string>
#include <vector>

#include "framework/ui/zViewBehaviour.h"

class Label;
class nvHourTimer;
class nvUIEventMain;
class nvUIEventSlotItemGroup;

/// The offer of an event's package ("uie_package"): what it gives in the event and on the board, and two free groups
/// beside it. The reward ceremony grants what was bought.
class nvUIEventPackage : public zViewBehaviour {
public:
    static void Describe(Schema<nvUIEventPackage>& schema);

    void onCreate() override;
    void Open(nvUIEventMain* main);
    void OnClickBuyPackage();
    void Close();
    void OnClose();
    void OnBackKeyClicked();

protected:
    void OnDestroy() override;

private:
    void OnIAPPurchase(const std::string& result, const std::string& productId);

    Ref<Label> BuyText;
    Ref<nvHourTimer> EventTimer;
    Ref<Node> BackgroundImage;

    Ref<nvUIEventMain> m_main;
    std::string m_sPackageIAP;
    std::vector<Ref<nvUIEventSlotItemGroup>> m_listSlot;
    bool m_bStartPurchase = false;
};
