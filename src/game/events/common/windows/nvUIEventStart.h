#pragma once

#include <functional>

#include "framework/ui/zViewBehaviour.h"

class nvDayTimer;
class nvHourTimer;

/// The notice that an event has begun. It closes itself and its copy, and then runs its result once.
class nvUIEventStart : public zViewBehaviour {
public:
    static void Describe(Schema<nvUIEventStart>& schema);

    void onCreate() override {}
    virtual void Open(int64_t endTime, std::function<void()> result);
    virtual void Close();
    void OnClose() { Close(); }
    void OnBackKeyClicked() { Close(); }
    void OnClickStart() { Close(); }

private:
    Ref<nvDayTimer> _nvDayTimer;
    /// The same countdown in one chip.
    Ref<nvHourTimer> EventTimer;
    std::function<void()> m_actResult;
};
