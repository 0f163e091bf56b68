#include "driver/Driver.h"
#include "game/shell/Main/Main.h"
#include "game/shell/dialogs/uiCloudSelect.h"
#include "game/shell/dialogs/uiServiceAlert.h"

// Opens one of the dialogs that need arguments, filled as in play.
DRIVER_COMMAND(Dialog, "dialog KIND") {
    const std::string& kind = arguments[0];
    const std::string newer = "Lv.15, Diamonds: 120\nSaved: 2027-01-03 21:40", older = "Lv.12, Diamonds: 85";
    if (kind == "alert") {
        Main::Alert("#NETWORK_NOTCONNECT");
    } else if (kind == "amount") {
        Main::Alert("#REVIEW_THANKS", {}, "Money", 2, 1500);
    } else if (kind == "confirm") {
        Main::Confirm("Sell this piece?", {});
    } else if (kind == "loading") {
        Main::StartLoadingText("#BILL_DELAYED", 2);
    } else if (kind == "transition") {
        Main::ScreenTransitionIn({});
    } else if (kind == "maintenance") {
        Main::GetUI<uiServiceAlert>("ServiceAlert")->Open(ServiceState::Checking, 5400);
    } else if (kind == "cloud-list") {
        Main::CloudSelect(newer, 15, older, 12, "AUTO", {});
    } else if (kind == "cloud-pair") {
        Main::mCloudSelectUI()->OpenLoadOrSave(newer, older, {}, {});
    } else {
        throw DriverError("there is no such dialog");
    }
    driver.Step();
}
