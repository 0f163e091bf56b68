#pragma once

#include "framework/ui/zViewBehaviour.h"

struct CCheckIn2;

/// The check-in of a merge event. The feature is not there yet.
class uiCheckInEvent : public zViewBehaviour {
public:
    void Open(CCheckIn2*) {}
};
