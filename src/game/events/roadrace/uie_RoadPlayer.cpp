#include "game/events/roadrace/uie_RoadPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Rig.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Time.h"
#include "framework/ui/effects/nvFlyEffect.h"
#include "framework/ui/effects/nvFlyEffectSO.h"

REGISTER_COMPONENT(uie_RoadPlayer, Component);

namespace {
constexpr const char* kLooping[] = {"idle", "idle2", "jump_fly", "happy"};
constexpr const char* kPoses[] = {"jump_down", "jump_up", "jump_up2"};
constexpr const char* kStateNames[] = {"idle", "idle2", "jump_down", "jump_up", "jump_up2", "jump_fly", "happy"};
constexpr float kStill = 0.0001f;

bool IsOneOf(const std::string& name, const auto& list) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

float DurationOf(const uie_RoadPlayer::Profile& profile, float fallback) {
    return profile ? Random::Range(profile->DurationStart, profile->DurationEnd) : fallback;
}
}  // namespace

void uie_RoadPlayer::Describe(Schema<uie_RoadPlayer>& schema) {
    schema.Field("_playerRig", &uie_RoadPlayer::_playerRig)
        .Field("_earnItemRig", &uie_RoadPlayer::_earnItemRig)
        .Field("_earnItemRigKey", &uie_RoadPlayer::_earnItemRigKey)
        .Field("_nvFlyEffect", &uie_RoadPlayer::_nvFlyEffect)
        .Field("_nvFlyEffect_Move", &uie_RoadPlayer::_nvFlyEffect_Move)
        .Field("_nvFlyEffect_Move_1x", &uie_RoadPlayer::_nvFlyEffect_Move_1x)
        .Field("_nvFlyEffect_Move_3x", &uie_RoadPlayer::_nvFlyEffect_Move_3x)
        .Field("_nvFlyEffect_Move_5x", &uie_RoadPlayer::_nvFlyEffect_Move_5x)
        .Field("_nvFlyEffect_Move_7x", &uie_RoadPlayer::_nvFlyEffect_Move_7x)
        .Field("_nvFlyEffect_Move_15x", &uie_RoadPlayer::_nvFlyEffect_Move_15x)
        .Field("_nvFlyEffect_FlyStart", &uie_RoadPlayer::_nvFlyEffect_FlyStart)
        .Field("_nvFlyEffect_FlyLanding", &uie_RoadPlayer::_nvFlyEffect_FlyLanding)
        .Field("_nvFlyEffect_Ending", &uie_RoadPlayer::_nvFlyEffect_Ending)
        .Field("_flyTrailEffectList", &uie_RoadPlayer::_flyTrailEffectList)
        .Field("_beforeFlyEffect", &uie_RoadPlayer::_beforeFlyEffect)
        .Field("beamPrefab", &uie_RoadPlayer::beamPrefab)
        .Field("beamParent", &uie_RoadPlayer::beamParent)
        .Field("beamLifetime", &uie_RoadPlayer::beamLifetime)
        .Field("spawnRadius", &uie_RoadPlayer::spawnRadius);
}

void uie_RoadPlayer::Start() {
    if (_playerRig) {
        _playerRig->Play("idle2", true);
        _playerRig->OnEvent.Subscribe(this, [this](const std::string& name) { OnRigEvent(name); });
    }
    if (_earnItemRig) _earnItemRig->SetActive(false);
}

void uie_RoadPlayer::OnDestroy() {
    if (_playerRig) _playerRig->OnEvent.Unsubscribe(this);
}

// ---- Animation

void uie_RoadPlayer::SetAnimation(const std::string& name) {
    if (name == currentAnimationKey) return;
    currentAnimationKey = name;
    if (!_playerRig) return;
    if (IsOneOf(name, kLooping)) {
        PlayAnimation(name, true);
    } else if (IsOneOf(name, kPoses)) {
        if (_playerRig->HasAnimation(name))
            PlayAnimation(name, false);
        else
            Log::Warning("Animation {} not found", name);
    }
}

void uie_RoadPlayer::SetAnimation(RoadPlayerState state) {
    if (state == roadPlayerState) return;
    const int n = static_cast<int>(state);
    if (n >= 0 && n < static_cast<int>(std::size(kStateNames))) SetAnimation(std::string(kStateNames[n]));
    roadPlayerState = state;
}

void uie_RoadPlayer::PlayAnimation(const std::string& name, bool loop) {
    if (!_playerRig) return;
    const float mix = _playerRig->MixTime;
    _playerRig->MixTime = 0;
    _playerRig->TimeScale = 1;
    _playerRig->Play(name, loop);
    _playerRig->MixTime = mix;
}

void uie_RoadPlayer::ResetToIdle() {
    currentAnimationKey.clear();
    SetAnimation(std::string("idle2"));
    roadPlayerState = RoadPlayerState::idle2;
}

void uie_RoadPlayer::PlayJumpUp2AndPauseAtUp() {
    currentAnimationKey = "jump_up2";
    roadPlayerState = RoadPlayerState::jump_up2;
    PlayAnimation("jump_up2", false);
    m_pauseOnUpEvent = true;
}

void uie_RoadPlayer::OnRigEvent(const std::string& name) {
    if (name == "bust") {
        if (auto callback = std::exchange(m_onBustEvent, {})) callback();
    } else if (name == "up" && m_pauseOnUpEvent) {
        m_pauseOnUpEvent = false;
        if (_playerRig) _playerRig->TimeScale = 0;
    }
}

void uie_RoadPlayer::PlayEarnItemRig(bool loop) {
    if (!_earnItemRig) return;
    _earnItemRig->SetActive(true);
    _earnItemRig->Play(_earnItemRigKey, loop);
    if (!loop) _earnItemRig->OnComplete(this, [this] { _earnItemRig->SetActive(false); });
}

void uie_RoadPlayer::StopEarnItemRig() {
    if (!_earnItemRig) return;
    _earnItemRig->Stop();
    _earnItemRig->SetActive(false);
}

// ---- Motion

uie_RoadPlayer::Profile uie_RoadPlayer::MoveProfile(int multipleRatio) const {
    Profile profile;
    switch (multipleRatio) {
        case 1: profile = _nvFlyEffect_Move_1x; break;
        case 3: profile = _nvFlyEffect_Move_3x; break;
        case 5: profile = _nvFlyEffect_Move_5x; break;
        case 7: profile = _nvFlyEffect_Move_7x; break;
        case 15:
        case 30:
        case 45: profile = _nvFlyEffect_Move_15x; break;
        default: break;
    }
    return profile ? profile : _nvFlyEffect_Move;
}

float uie_RoadPlayer::Get1xDuration() const {
    return DurationOf(_nvFlyEffect_Move, 0.2f);
}
float uie_RoadPlayer::Get15xDuration() const {
    return DurationOf(_nvFlyEffect_Move_15x, 0.6f);
}
float uie_RoadPlayer::GetFlyEndDuration() const {
    return DurationOf(_nvFlyEffect_FlyLanding, 0.5f);
}
float uie_RoadPlayer::GetFlyStartDelay() const {
    return _nvFlyEffect_FlyStart ? Random::Range(_nvFlyEffect_FlyStart->DelayStart, _nvFlyEffect_FlyStart->DelayEnd)
                                 : 0.3f;
}

bool uie_RoadPlayer::IsFlying() const {
    return m_twoPhaseJumpCoroutine.IsRunning() || (moveXTweener.IsActive() && !moveXTweener.IsComplete()) ||
           (moveYTweener.IsActive() && !moveYTweener.IsComplete());
}

void uie_RoadPlayer::SetFly(Node* target, bool checkJumpAnim, FlyEffectType type, std::function<void()> callback,
                            int multipleRatio, float blockHeightWorld, float /*blockMoveYWorld*/) {
    std::function<void()> complete;
    if (checkJumpAnim) {
        StopJumpAnimFollower();
        SetAnimation(RoadPlayerState::jump_up);
        StartJumpAnimFollower();
        complete = [this, callback] {
            StopJumpAnimFollower();
            SetAnimation(RoadPlayerState::idle2);
            if (callback) callback();
        };
    } else {
        complete = [this, callback] {
            StopJumpAnimFollower();
            if (callback) callback();
        };
    }
    // One flight at a time: what runs ends where it was going.
    // The flight's tweens outlive their end; one that has ended is only let go.
    for (Tween* tween : {&moveXTweener, &moveYTweener}) {
        if (tween->IsPlaying()) tween->Complete();
        tween->Kill();
    }

    Profile profile;
    switch (type) {
        case FlyEffectType::Move:
            if (multipleRatio == 1) return StartHop(target, blockHeightWorld, complete);
            profile = MoveProfile(multipleRatio);
            if (multipleRatio >= 15) {
                StartYClamp();
                complete = [this, complete] {
                    StopYClamp();
                    complete();
                };
            }
            break;
        case FlyEffectType::FlyStart: profile = _nvFlyEffect_FlyStart; break;
        case FlyEffectType::FlyLanding: profile = _nvFlyEffect_FlyLanding; break;
        case FlyEffectType::Ending: profile = _nvFlyEffect_Ending; break;
    }
    if (!_nvFlyEffect) {
        // Without its flight component the walker is put down where it was going.
        if (target) GetNode()->SetPosition(target->Position());
        return complete();
    }
    const auto flight = _nvFlyEffect->SetFly_ReturnSeq(target, complete, profile, 0);
    moveXTweener = flight.MoveX;
    moveYTweener = flight.MoveY;
    flyEffectSequence = flight.Scale;
}

void uie_RoadPlayer::StartHop(Node* target, float blockHeightWorld, std::function<void()> done) {
    m_twoPhaseJumpCoroutine.Stop();
    Ref<Node> to(target);
    m_twoPhaseJumpCoroutine = StartRoutine([this, to, blockHeightWorld, done]() -> Routine {
        const Vec2 start = GetNode()->Position();
        const Vec2 end = to ? to->Position() : start;
        const Vec2 peak((start.x + end.x) / 2, start.y + blockHeightWorld);
        // Each phase moves from the frame after it starts, and snaps to its end in the frame its time is over.
        float elapsed = 0;
        while (elapsed < kHopPhaseSeconds) {
            co_await NextFrame();
            elapsed += Time::Delta();
            const float t = std::clamp(elapsed / kHopPhaseSeconds, 0.0f, 1.0f);
            const float rise = 1 - (1 - t) * (1 - t);
            GetNode()->SetPosition(Vec2(start.x + (peak.x - start.x) * t, start.y + (peak.y - start.y) * rise));
        }
        GetNode()->SetPosition(peak);
        elapsed = 0;
        while (elapsed < kHopPhaseSeconds) {
            co_await NextFrame();
            elapsed += Time::Delta();
            // The block may still be scrolling: the fall aims where it is now.
            const Vec2 aim = to ? to->Position() : end;
            const float t = std::clamp(elapsed / kHopPhaseSeconds, 0.0f, 1.0f);
            GetNode()->SetPosition(Vec2(peak.x + (aim.x - peak.x) * t, peak.y + (aim.y - peak.y) * t * t));
        }
        if (to) GetNode()->SetPosition(to->Position());
        if (done) done();
    });
}

void uie_RoadPlayer::StartJumpAnimFollower() {
    checkJumpAnimCoroutine = StartRoutine([this]() -> Routine {
        float last = GetNode()->Position().y;
        while (true) {
            co_await NextFrame();
            const float y = GetNode()->Position().y;
            if (y - last > kStill)
                SetAnimation(RoadPlayerState::jump_up);
            else if (last - y > kStill)
                SetAnimation(RoadPlayerState::jump_down);
            else
                SetAnimation(RoadPlayerState::idle2);
            last = y;
        }
    });
}

void uie_RoadPlayer::StopJumpAnimFollower() {
    checkJumpAnimCoroutine.Stop();
}

void uie_RoadPlayer::StartYClamp() {
    m_yClampCoroutine.Stop();
    m_yClampCoroutine = StartRoutine([this]() -> Routine {
        while (true) {
            const Vec2 at = GetNode()->Position();
            if (at.y > m_maxY) GetNode()->SetPosition(Vec2(at.x, m_maxY));
            co_await EndOfFrame();
        }
    });
}

void uie_RoadPlayer::StopYClamp() {
    m_yClampCoroutine.Stop();
}

void uie_RoadPlayer::ClearMaxY() {
    m_maxY = std::numeric_limits<float>::max();
    StopYClamp();
}

void uie_RoadPlayer::SetPlayerFlip(bool lookRight) {
    m_lookRight = lookRight;
    // The figure is drawn looking left.
    if (!_playerRig) return;
    const Vec2 scale = _playerRig->GetNode()->Scale();
    _playerRig->GetNode()->SetScale(Vec2(std::abs(scale.x) * (lookRight ? -1.0f : 1.0f), scale.y));
}

// ---- Effects

void uie_RoadPlayer::SetBeforeFlyEffect(bool on) {
    if (!_beforeFlyEffect) return;
    _beforeFlyEffect->SetActive(false);
    if (on) _beforeFlyEffect->SetActive(true);
}

void uie_RoadPlayer::SetFlyEffect(bool on) {
    for (const Ref<Node>& trail : _flyTrailEffectList)
        if (trail) trail->SetActive(on);
    if (!beamPrefab) return;
    StopBeams();
    if (!on) return;
    const Vec2 centre = GetNode()->Position();
    beamRoutine = StartRoutine([this, centre]() -> Routine {
        const float half = beamLifetime * 0.5f;
        for (int slot = 0;; slot = 1 - slot) {
            MakeBeam(slot, centre);
            co_await Seconds(half);
        }
    });
}

Ref<Node> uie_RoadPlayer::MakeBeam(int slot, Vec2 centre) {
    Node* parent = beamParent ? beamParent.Get() : GetNode()->Parent();
    while (static_cast<int>(beamObjList.size()) <= slot) beamObjList.push_back(Instantiate(beamPrefab, parent));
    Ref<Node> beam = beamObjList[slot];
    if (!beam) return beam;
    Tween::KillAll(beam.Get());
    const float angle = Random::Range(0.0f, 6.2831853f);
    const float radius = std::sqrt(Random::Value()) * spawnRadius;
    beam->SetActive(true);
    beam->SetPosition(centre + Vec2(std::cos(angle), std::sin(angle)) * radius);
    beam->SetRotation(0);
    beam->SetScale(0.25f);
    Tween::AnchoredMoveY(beam.Get(), -250, beamLifetime).SetEase(Ease::Linear);
    Tween::Scale(beam.Get(), 0.01f, beamLifetime).SetEase(Ease::InSine);
    return beam;
}

void uie_RoadPlayer::StopBeams() {
    beamRoutine.Stop();
    for (const Ref<Node>& beam : beamObjList)
        if (beam) {
            Tween::KillAll(beam.Get());
            beam->SetActive(false);
        }
}

int uie_RoadPlayer::LiveBeams() const {
    return static_cast<int>(std::count_if(beamObjList.begin(), beamObjList.end(),
                                          [](const Ref<Node>& beam) { return beam && beam->ActiveSelf(); }));
}
