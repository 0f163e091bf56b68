#pragma once

#include <functional>

#include "game/shell/GamePopup.h"

/// Asks what to do with a card pack while no album runs: cash it in now, or keep it for the next album. Only its
/// owner opens it, with both answers; shown any other way it hides at once.
class uiCardPackWait : public GamePopup {
public:
    static void Describe(Schema<uiCardPackWait>& schema);

    void onOpen() override;
    void Open(std::function<void()> receive, std::function<void()> wait);
    void OnClickReceive();
    void OnClickWait();
    void OnClose() override { OnClickWait(); }
    void OnBackKeyClicked() override { OnClickWait(); }

private:
    void CloseWith(std::function<void()> chosen);
    void Guard();

    std::function<void()> m_actReceive, m_actWait;
    bool m_bOpened = false;
    static inline bool s_bGuardLogged = false;
};
