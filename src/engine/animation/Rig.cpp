#include "engine/animation/Rig.h"

#include <limits>

#include "engine/animation/RigData.h"
#include "engine/ui/ScreenDim.h"

REGISTER_COMPONENT(Rig, Graphic);

void Rig::Describe(Schema<Rig>& schema) {
    schema.MakesNode()
        .Field("rig", &Rig::m_rigName)
        .Field("skin", &Rig::m_skinName)
        .Field("animation", &Rig::m_animationName)
        .Field("loop", &Rig::m_loop)
        .Field("time", &Rig::m_startTime)
        .Field("timeScale", &Rig::TimeScale)
        .Field("unscaledTime", &Rig::UnscaledTime)
        .Field("mix", &Rig::MixTime)
        .Handler("Play", &Rig::PlayOnce)
        .Handler("Loop", &Rig::PlayLooped);
}

// ---- The figure

void Rig::EnsureLoaded() {
    if (m_loaded || m_rigName.empty()) return;
    const std::string skin = m_skinName;
    const std::string animation = m_animationName;
    const bool loop = m_loop;
    if (!SetRig(m_rigName)) return;
    if (!skin.empty() && !SetSkin(skin))
        Log::Error("{}: the rig \"{}\" has no skin \"{}\"", DebugName(), m_rigName, skin);
    if (!animation.empty() && !Play(animation, loop))
        Log::Error("{}: the rig \"{}\" has no animation \"{}\"", DebugName(), m_rigName, animation);
    if (m_startTime > 0) Seek(m_startTime);
}

bool Rig::SetRig(std::string_view name) {
    SetRig(name.empty() ? nullptr : RigData::Find(name));
    return m_data != nullptr;
}

void Rig::SetRig(std::shared_ptr<const RigData> data) {
    m_loaded = true;
    Stop();
    m_data = std::move(data);
    m_rigName = m_data ? m_data->Name() : "";
    m_sprites.assign(m_data ? m_data->Sprites().size() : 0, nullptr);
    m_outlines.assign(m_sprites.size(), {});
    Dress(nullptr);
}

bool Rig::IsValid() {
    EnsureLoaded();
    return m_data != nullptr;
}

bool Rig::HasSkin(std::string_view name) {
    return IsValid() && m_data->FindSkin(name);
}

bool Rig::SetSkin(std::string_view name) {
    if (!HasSkin(name)) return false;
    Dress(m_data->FindSkin(name));
    return true;
}

// ---- Playing

bool Rig::HasAnimation(std::string_view name) {
    return IsValid() && m_data->FindAnimation(name).Animation;
}

float Rig::Duration(std::string_view name) {
    return HasAnimation(name) ? m_data->FindAnimation(name).Animation->Length : 0;
}

bool Rig::WarnIfMissing(std::string_view animation) {
    if (HasAnimation(animation)) return false;
    Log::Warning("{}: the rig \"{}\" has no animation \"{}\"", DebugName(), m_rigName, animation);
    return true;
}

bool Rig::Play(std::string_view name, bool loop) {
    if (WarnIfMissing(name)) return false;
    m_queue.clear();
    Begin({std::string(name), loop, 0, {}});
    return true;
}

bool Rig::Queue(std::string_view name, bool loop, float delay) {
    if (WarnIfMissing(name)) return false;
    if (!m_playhead.Animation()) return Play(name, loop);
    m_queue.push_back({std::string(name), loop, delay, {}});
    return true;
}

void Rig::OnComplete(Object* owner, std::function<void()> callback) {
    auto& slot = m_queue.empty() ? m_onComplete : m_queue.back().OnComplete;
    slot = nullptr;
    if (callback) slot = Owned(owner, std::move(callback));
}

void Rig::Stop() {
    EnsureLoaded();
    ++m_starts;
    m_queue.clear();
    m_playhead = {};
    m_onComplete = nullptr;
    m_animationName.clear();
    m_mixLeft = 0;
    MarkMeshDirty();
}

void Rig::Begin(Entry entry) {
    // Only a pose that has been on the screen is worth blending from.
    const bool blends = MixTime > 0 && IsActiveAndEnabled() && m_playhead.TotalTime() > 0;
    if (blends) {
        ComputePose();
        m_mixFrom = m_pose;
    }
    m_mixLeft = blends ? MixTime : 0;

    const RigData::Match match = m_data->FindAnimation(entry.Name);
    if (match.Skin) Dress(match.Skin);
    ++m_starts;
    m_playhead = Playhead(match.Animation, entry.Loop);
    m_animationName = std::move(entry.Name);
    m_loop = entry.Loop;
    m_onComplete = std::move(entry.OnComplete);
    MarkMeshDirty();
}

const std::string& Rig::CurrentAnimation() {
    EnsureLoaded();
    return m_animationName;
}

bool Rig::IsLooping() const {
    return m_loop && !m_animationName.empty();
}

float Rig::Time() const {
    return m_playhead.TotalTime();
}

void Rig::Seek(float seconds) {
    EnsureLoaded();
    ++m_starts;
    m_playhead.Seek(seconds);
    m_mixLeft = 0;
    MarkMeshDirty();
}

void Rig::Update() {
    if (Held || RestsUnderDim()) return;
    Advance((UnscaledTime ? Time::UnscaledDelta() : Time::Delta()) * TimeScale);
}

bool Rig::RestsUnderDim() const {
    // Only a loop that nothing waits on: no animation queued after it, and no one told of its cycles or cues.
    if (!IsLooping() || !m_queue.empty() || m_onComplete || m_mixLeft > 0) return false;
    if (OnEvent.HasSubscribers() || OnAnimationComplete.HasSubscribers()) return false;
    return ScreenDim::Over(*GetNode());
}

float Rig::TimeToNextEntry() const {
    constexpr float Never = std::numeric_limits<float>::infinity();
    if (m_queue.empty()) return Never;
    if (m_queue.front().Delay > 0) return std::max(m_queue.front().Delay - m_playhead.TotalTime(), 0.f);
    return m_playhead.IsRunning() ? Never : 0;
}

void Rig::Advance(float seconds) {
    if (!IsValid() || !m_playhead.Animation() || !(seconds > 0)) return;
    if (m_playhead.IsRunning() || m_mixLeft > 0) MarkMeshDirty();
    m_mixLeft = std::max(m_mixLeft - seconds, 0.f);

    while (IsAlive()) {
        const float untilNext = TimeToNextEntry();
        const bool reachesNext = untilNext <= seconds;
        const float allowed = std::min(seconds, untilNext);
        float left = allowed;
        const Playhead::Happening happening = m_playhead.Run(left);
        seconds -= allowed - left;

        const int starts = m_starts;
        if (happening == Playhead::Happening::Cue)
            OnEvent.Raise(std::string(m_playhead.Animation()->Cues[m_playhead.LastCue()].Name));
        else if (happening == Playhead::Happening::CycleEnd)
            EndCycle();
        else if (!reachesNext)
            return;
        if (m_starts != starts) return;

        const bool due = happening == Playhead::Happening::Nothing ||
                         (happening == Playhead::Happening::CycleEnd && !m_queue.empty() && m_queue.front().Delay <= 0);
        if (due) {
            Entry next = std::move(m_queue.front());
            m_queue.erase(m_queue.begin());
            Begin(std::move(next));
        }
    }
}

void Rig::EndCycle() {
    // Copies, as either listener may play something else.
    const std::string name = m_animationName;
    if (const auto callback = m_onComplete) callback();
    OnAnimationComplete.Raise(name);
}
