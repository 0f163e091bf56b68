#pragma once

#include "game/shell/GamePopup.h"

/// The notice of a lobby event, with its countdown. Not there yet: no screen is registered as "EventNotice".
class uiEventNotice : public GamePopup {
public:
    void Open(const std::string& eventKey, int64_t endTime) {}
};
