#include "driver/Driver.h"
#include "engine/core/DateTime.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"
#include "game/shell/Main/Main.h"
#include "game/shell/dialogs/uiCloudSelect.h"
#include "game/shell/dialogs/uiServiceAlert.h"

// Opens one of the dialogs that need arguments, filled as in play.
DRIVER_COMMAND(Dialog, "dialog KIND") {
    const std::string& kind = arguments[0];
    const int64_t saved = nvDateTime::ToUnixTime(*DateTime::Parse("2027-01-03T21:40:00"));
    const std::string newer = uiCloudSelect::SaveInfo(15, 120, saved), older = uiCloudSelect::Standing(12, 85);
    if (kind == "alert") {
        Main::Alert("#NETWORK_NOTCONNECT");
    } else if (kind == "amount") {
        Main::Alert("#REVIEW_THANKS", {}, "Money", 2, 1500);
    } else if (kind == "confirm") {
        Main::Confirm(nvLangMng::GetText("CLOUD_SELECT_LOWLV"), {});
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
