#include <array>

#include "engine/animation/Rig.h"
#include "engine/animation/Tween.h"
#include "engine/core/Random.h"
#include "framework/foundation/random/nvRandom.h"
#include "game/events/dance/DanceTables.h"
#include "game/player/Player/Player.h"
#include "game/town/guests/GuestAction.h"
#include "game/town/story/dialogueAutoResize.h"

namespace {

/// The count-in before the party's own time, and the second in which it runs out.
constexpr int kExtraDanceSeconds = 5;

/// A step leaves each dancer a choice; any other name is an animation.
std::string AnimationFor(const std::string& move) {
    if (move == "step1") return Random::Pick(std::array{"happy3_dance", "idle"});
    if (move == "step2") return Random::Pick(std::array{"happy3_dance2", "idle"});
    if (move == "step3") return Random::Pick(std::array{"happy3_dance", "happy3_dance2"});
    if (move == "step5") return Random::Pick(std::array{"happy3_dance", "happy3_dance2", "happy3_dance3"});
    return move;
}

}  // namespace

void GuestAction::PlayDance(const CDanceParty& party, Vec2 spot) {
    if (!Dances()) return SitOut(party);
    m_bDancing = true;
    m_bSittingOut = false;
    Tween::KillAll(GetNode());
    Tween::KillAll(GuestRig);
    RewardGroup->SetActive(false);
    DialogBox->Close();
    GetNode()->SetLocalPosition(spot);

    GuestRig->SetActive(true);
    GuestRig->TimeScale = 1;
    GuestRig->Play("idle", true);
    if (m_bDanceOnly) GuestRig->SetAlpha(0);
    Tween::Fade(GuestRig, 1, 0.5f).SetDelay(m_bDanceOnly ? 2 : 0);
    After(static_cast<float>(party.DanceTime + kExtraDanceSeconds), &GuestAction::StopDance);
}

void GuestAction::SitOut(const CDanceParty& party) {
    if (m_bDancing || std::exchange(m_bSittingOut, true)) return;
    Tween::KillAll(GetNode());
    Tween::KillAll(GuestRig);
    DialogBox->Close();
    RewardGroup->SetActive(false);
    Tween::Fade(GuestRig, 0, 0.3f);
    After(static_cast<float>(party.DanceTime + kExtraDanceSeconds), &GuestAction::StopDance);
}

void GuestAction::StopDance() {
    if (std::exchange(m_bSittingOut, false)) {
        if (!m_bDanceOnly) After(Random::Range(0.5f, 3.f), &GuestAction::BeginVisit);
        return;
    }
    if (!std::exchange(m_bDancing, false)) return;
    CancelInvoke();
    if (m_bDanceOnly) {
        Tween::KillAll(GuestRig);
        Tween::Fade(GuestRig, 0, 0.3f).OnComplete(this, [this] { GuestRig->SetActive(false); });
        return;
    }
    GuestRig->TimeScale = 1;
    GuestRig->Play("idle", true);
    RefreshRewardMark();
    After(1.5f, &GuestAction::Appear);
}

void GuestAction::DanceReward() {
    if (m_nRegular != 0 && Player::inst()->GetDanceRCRewards().Contains(m_nRegular)) OnClickReward();
}

void GuestAction::OnEventAction(const std::vector<CDancePartyAction>& moves) {
    if (!m_bDancing) return;
    for (const CDancePartyAction& move : moves) {
        if (!move.Direction.empty()) {
            if (!nvRandom::IsProbability(move.Percent)) return;
            // "left" and "right" are the dancers' own, as they face the audience.
            if (move.Direction == "left" || move.Direction == "right") Face(move.Direction == "left");
            if (move.Direction == "flip") Face(GuestRig->GetNode()->Scale().x > 0);
            continue;
        }
        if (&move == &moves.front())
            GuestRig->Play(AnimationFor(move.Animation), move.Loop);
        else
            GuestRig->Queue(AnimationFor(move.Animation), move.Loop, move.Delay);
        GuestRig->TimeScale = Random::Range(move.TimeScale1, move.TimeScale2);
    }
}
