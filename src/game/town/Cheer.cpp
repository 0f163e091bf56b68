#include "game/town/Cheer.h"

#include "engine/animation/Rig.h"
#include "framework/services/sound/GameSnd.h"

void Cheer::Rest(Rig& figure) {
    m_bCeremony = false;
    figure.Play("idle", true);
}

void Cheer::Play(Rig& figure) {
    if (std::exchange(m_bCeremony, true)) return;
    figure.Play("happy", true);
    figure.OnComplete(&figure, [this] { m_bCeremony = false; });
    figure.Queue("idle", true, 3);
    GameSnd::Play("lobby_dance_info");
}
