#include "platform/desktop/online/StandInAccountLink.h"

#include "engine/io/SystemClock.h"
#include "platform/Platform.h"
#include "platform/desktop/online/StandInSheet.h"

void StandInAccountLink::Initialise(const Config& config) {
    Record("initialise account " + config.AccountId + " attribution " + config.AttributionId);
    if (m_initialised) return;
    m_initialised = true;
    m_config = config;
    Later([this] {
        const Json setting = Setting("status");
        Status status = setting.IsNull() ? Status::Eligible : static_cast<Status>(setting.AsInt());
        if (!m_config.AccountId.empty() && LoadState()["linked"][m_config.AccountId].AsBool()) status = Status::Linked;
        SetStatus(status);
        if (Setting("popup").AsBool()) OpenPopup();
    });
}

bool StandInAccountLink::CompleteLink() {
    // A linked account may be reported again, as the SDK does when it replays its events.
    if (m_status != Status::Eligible && m_status != Status::Linked) return false;
    Json state = LoadState();
    if (!state.IsObject()) state = Json::Object();
    Json linked = state["linked"].IsObject() ? state["linked"] : Json::Object();
    linked.Set(m_config.AccountId, true);
    state.Set("linked", linked);
    SaveState(state);
    const std::string time = SystemClock::Now().ToString();
    Record("linked account " + m_config.AccountId + " at " + time);
    SetStatus(Status::Linked);
    OnLinkCompleted.Raise(time);
    return true;
}

bool StandInAccountLink::OpenPopup() {
    if (m_status != Status::Eligible) return false;
    if (m_popupOpen) return true;
    m_popupOpen = true;
    Record("popup");
    StandInSheet::Open("AccountLinkPopup", "", Owned(this, [this](const std::string& answer) {
                           m_popupOpen = false;
                           Record("popup " + answer);
                           if (answer == "link") CompleteLink();
                       }));
    return true;
}

void StandInAccountLink::SetStatus(Status status) {
    if (status == m_status) return;
    m_status = status;
    Record("status " + std::to_string(static_cast<int>(status)));
    OnStatusChanged.Raise(status);
}

PLATFORM_SERVICE(AccountLink, StandInAccountLink);
