#pragma once

#include "framework/ui/zViewBehaviour.h"

class nvUIEventMain;

/// The prompt to go and earn more of the event's currency on the board.
class nvUIEventGamePlay : public zViewBehaviour {
public:
    static void Describe(Schema<nvUIEventGamePlay>& schema);

    void onCreate() override {}
    void Open(nvUIEventMain* main);
    void Close();
    void OnClose();
    void OnBackKeyClicked() { OnClose(); }
    void OnClickGamePlay();

private:
    Ref<nvUIEventMain> m_main;
};
