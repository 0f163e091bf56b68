#include "engine/animation/Tween.h"

#include <algorithm>

#include "engine/animation/TweenSystem.h"
#include "engine/core/Log.h"

namespace {

template <class Change>
Tween Changed(Tween tween, Change change) {
    if (TweenState* state = TweenSystem::Find(tween)) change(*state);
    return tween;
}

void AddMember(TweenState& sequence, TweenState::Member member, double length) {
    sequence.Duration = std::max(sequence.Duration, static_cast<float>(member.At + length));
    const auto place = std::ranges::upper_bound(sequence.Members, member.At, {}, &TweenState::Member::At);
    sequence.Members.insert(place, std::move(member));
}

}  // namespace

// ---- Sequences

Tween Tween::Sequence(Object* target) {
    return TweenSystem::Get().Create(target, 0, nullptr, Ease::Linear);
}

Tween Tween::DelayedCall(Object* owner, float seconds, Callback callback) {
    // Under its owner as a target, KillAll(owner) would cancel it by surprise.
    return Sequence().AppendInterval(seconds).OnComplete(owner, std::move(callback));
}

Tween Tween::Insert(float at, Tween member) const {
    return Changed(*this, [&](TweenState& sequence) {
        TweenState* child = TweenSystem::Find(member);
        if (!child) return;
        if (sequence.Motion || child->Nested || child == &sequence) {
            Log::Error("A tween can be added only to one sequence, and only to a sequence");
            return;
        }
        child->Nested = true;
        // An endless member plays one cycle, as the sequence could not end otherwise.
        if (child->IsEndless()) child->Cycles = 1;
        AddMember(sequence, {std::max(at, 0.f) + child->Delay, child, {}}, child->TotalDuration());
    });
}

Tween Tween::Append(Tween member) const {
    return Changed(*this, [](TweenState& sequence) { sequence.LastAppendAt = sequence.Duration; }).Join(member);
}

Tween Tween::Join(Tween member) const {
    return Changed(*this, [&](TweenState& sequence) { Insert(sequence.LastAppendAt, member); });
}

Tween Tween::AppendInterval(float seconds) const {
    return Changed(*this, [&](TweenState& sequence) {
        sequence.LastAppendAt = sequence.Duration;
        sequence.Duration += std::max(seconds, 0.f);
    });
}

Tween Tween::PrependInterval(float seconds) const {
    return Changed(*this, [seconds = std::max(seconds, 0.f)](TweenState& sequence) {
        sequence.LastAppendAt += seconds;
        sequence.Duration += seconds;
        for (TweenState::Member& member : sequence.Members) member.At += seconds;
    });
}

Tween Tween::InsertCallback(float at, Object* owner, Callback callback) const {
    return Changed(*this, [&](TweenState& sequence) {
        AddMember(sequence, {std::max(at, 0.f), nullptr, {owner, std::move(callback)}}, 0);
    });
}

Tween Tween::AppendCallback(Object* owner, Callback callback) const {
    return Changed(*this, [&](TweenState& sequence) {
        sequence.LastAppendAt = sequence.Duration;
        InsertCallback(sequence.Duration, owner, std::move(callback));
    });
}

// ---- Settings

Tween Tween::SetEase(Ease ease, float overshoot) const {
    return Changed(*this, [&](TweenState& tween) {
        tween.Easing = ease;
        tween.Overshoot = overshoot;
        tween.EaseCurve = {};
    });
}

Tween Tween::SetEase(const Curve& curve) const {
    return Changed(SetEase(Ease::Linear), [&](TweenState& tween) { tween.EaseCurve = curve; });
}

Tween Tween::SetDelay(float seconds) const {
    return Changed(*this, [&](TweenState& tween) { tween.Delay = tween.DelayLeft = std::max(seconds, 0.f); });
}

Tween Tween::SetLoops(int cycles, LoopType type) const {
    return Changed(*this, [&](TweenState& tween) {
        tween.Cycles = cycles == 0 ? 1 : cycles;
        tween.Loop = type;
    });
}

Tween Tween::SetUnscaled(bool unscaled) const {
    return Changed(*this, [&](TweenState& tween) { tween.Unscaled = unscaled; });
}

Tween Tween::SetTimeScale(float scale) const {
    return Changed(*this, [&](TweenState& tween) { tween.TimeScale = scale; });
}

Tween Tween::SetRelative(bool relative) const {
    return Changed(*this, [&](TweenState& tween) {
        if (tween.Motion) tween.Motion->SetRelative(relative);
    });
}

Tween Tween::SetAutoKill(bool autoKill) const {
    return Changed(*this, [&](TweenState& tween) { tween.AutoKill = autoKill; });
}

Tween Tween::SetTag(Object* tag) const {
    return Changed(*this, [&](TweenState& tween) { tween.Tag = tag ? tag->Id() : ObjectId{}; });
}

Tween Tween::From() const {
    return Changed(*this, [](TweenState& tween) {
        if (tween.Motion && !tween.HasLostTarget()) tween.Motion->Reverse();
    });
}

// ---- Callbacks

Tween Tween::OnStart(Object* owner, Callback callback) const {
    return Changed(*this, [&](TweenState& tween) { tween.OnStart = {owner, std::move(callback)}; });
}

Tween Tween::OnUpdate(Object* owner, Callback callback) const {
    return Changed(*this, [&](TweenState& tween) { tween.OnUpdate = {owner, std::move(callback)}; });
}

Tween Tween::OnLoop(Object* owner, Callback callback) const {
    return Changed(*this, [&](TweenState& tween) { tween.OnLoop = {owner, std::move(callback)}; });
}

Tween Tween::OnComplete(Object* owner, Callback callback) const {
    return Changed(*this, [&](TweenState& tween) { tween.OnComplete = {owner, std::move(callback)}; });
}

Tween Tween::OnKill(Object* owner, Callback callback) const {
    return Changed(*this, [&](TweenState& tween) { tween.OnKill = {owner, std::move(callback)}; });
}

// ---- Control

void Tween::Kill(bool complete) const {
    if (TweenState* tween = TweenSystem::Find(*this)) TweenSystem::Get().Kill(*tween, complete);
}

void Tween::Complete(bool withInnerCallbacks) const {
    if (TweenState* tween = TweenSystem::Find(*this)) TweenSystem::Get().Complete(*tween, withInnerCallbacks);
}

void Tween::Pause() const {
    if (TweenState* tween = TweenSystem::Find(*this)) tween->Paused = true;
}

void Tween::Play() const {
    if (TweenState* tween = TweenSystem::Find(*this)) tween->Paused = false;
}

void Tween::Restart() const {
    if (TweenState* tween = TweenSystem::Find(*this)) TweenSystem::Get().Restart(*tween);
}

void Tween::Retarget(Vec2 to, float seconds) const {
    TweenState* tween = TweenSystem::Find(*this);
    if (!tween || !tween->Motion || tween->Nested || tween->HasLostTarget()) return;
    ++tween->Jumps;
    tween->Motion->Retarget(to);
    if (seconds > 0) tween->Duration = seconds;
    tween->Elapsed = 0;
    tween->Cycle = 0;
    tween->Completed = false;
}

int Tween::KillAll(const Object* target, bool complete) {
    if (!Stage::Exists()) return 0;
    const std::vector<Tween> tweens = TweenSystem::Get().TweensOf(target);
    for (const Tween tween : tweens) tween.Kill(complete);
    return static_cast<int>(tweens.size());
}

int Tween::CompleteAll(const Object* target) {
    const std::vector<Tween> tweens = TweenSystem::Get().TweensOf(target);
    for (const Tween tween : tweens) tween.Complete();
    return static_cast<int>(tweens.size());
}

std::vector<Tween> Tween::PauseAll(const Object* target) {
    std::vector<Tween> paused;
    if (!Stage::Exists()) return paused;
    for (const Tween tween : TweenSystem::Get().TweensOf(target)) {
        if (!tween.IsPlaying()) continue;
        tween.Pause();
        paused.push_back(tween);
    }
    return paused;
}

bool Tween::IsTweening(const Object* target) {
    return std::ranges::any_of(TweenSystem::Get().TweensOf(target), &Tween::IsPlaying);
}

bool Tween::IsActive() const {
    return TweenSystem::Find(*this) != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenState* tween = TweenSystem::Find(*this);
    return tween && !tween->Paused && !tween->Completed;
}

bool Tween::IsEndless() const {
    const TweenState* tween = TweenSystem::Find(*this);
    return tween && tween->IsEndless();
}

bool Tween::IsComplete() const {
    const TweenState* tween = TweenSystem::Find(*this);
    return tween && tween->Completed;
}

float Tween::Duration() const {
    const TweenState* tween = TweenSystem::Find(*this);
    return tween ? static_cast<float>(tween->TotalDuration()) : 0;
}

float Tween::Elapsed() const {
    const TweenState* tween = TweenSystem::Find(*this);
    return tween ? static_cast<float>(tween->Elapsed) : 0;
}

Wait Tween::operator co_await() const {
    return Until([tween = *this] { return !tween.IsActive() || tween.IsComplete(); });
}

// ---- Screen files

void FieldType<Ease>::Parse(Ease& value, std::string_view text, const FieldContext&) {
    const auto ease = FindEase(text);
    if (!ease) ThrowBadField(text, "an ease such as OutBack");
    value = *ease;
}

void FieldType<Curve>::Parse(Curve& value, std::string_view text, const FieldContext&) {
    auto curve = Curve::Parse(text);
    if (!curve) ThrowBadField(text, "a curve such as \"0:0 0.3:0.8 1:1\"");
    value = std::move(*curve);
}
