#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/animation/RigData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(Animator, Component);

namespace {

Vec2 WithAxis(Vec2 vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

void SetAlpha(Node& node, float alpha) {
    const auto graphic = node.GetComponent<Graphic>();
    if (graphic && !node.GetComponent<CanvasGroup>())
        graphic->SetAlpha(Clamp01(alpha));
    else
        node.GetOrAddComponent<CanvasGroup>()->SetAlpha(alpha);
}

}  // namespace

void Animator::Describe(Schema<Animator>& schema) {
    schema.Field("clips", &Animator::m_clipsName)
        .Field("play", &Animator::m_playOnEnable)
        .Field("speed", &Animator::Speed)
        .Field("unscaledTime", &Animator::UnscaledTime)
        .Handler("Play", &Animator::PlayFromStart);
}

void Animator::SetClips(std::shared_ptr<const RigData> clips) {
    Stop();
    m_clips = std::move(clips);
}

bool Animator::HasClip(std::string_view name) {
    if (!m_clips && !m_clipsName.empty()) m_clips = RigData::Find(m_clipsName);
    return m_clips && m_clips->FindAnimation(name).Animation;
}

void Animator::OnEnable() {
    if (!m_playOnEnable.empty() && !Play(m_playOnEnable))
        Log::Error("{}: cannot play \"{}\"", DebugName(), m_playOnEnable);
}

bool Animator::Play(std::string_view name, float normalizedTime) {
    if (!HasClip(name)) {
        Log::Warning("{}: there is no clip \"{}\"", DebugName(), name);
        return false;
    }
    const RigAnimation* clip = m_clips->FindAnimation(name).Animation;
    ++m_starts;
    m_current = std::string(name);
    m_playhead = Playhead(clip, clip->Loop);
    m_playhead.Seek(normalizedTime * clip->Length);
    m_subjectOfTrack.clear();
    for (const RigTrack& track : clip->Tracks) m_subjectOfTrack.push_back(FindSubject(track.Target));
    Apply();
    return true;
}

void Animator::Stop() {
    ++m_starts;
    m_playhead = {};
    m_current.clear();
}

float Animator::Length() const {
    return m_playhead.Animation() ? m_playhead.Animation()->Length : 0;
}

float Animator::NormalizedTime() const {
    return Length() > 0 ? m_playhead.TotalTime() / Length() : 0;
}

size_t Animator::FindSubject(const std::string& name) {
    const auto known = std::ranges::find(m_subjects, name, &Subject::Name);
    if (known != m_subjects.end()) return static_cast<size_t>(known - m_subjects.begin());

    Subject& subject = m_subjects.emplace_back();
    subject.Name = name;
    subject.Target = name == "self" ? Ref<Node>(GetNode()) : GetNode()->FindDeep(name);
    if (Node* node = subject.Target) {
        subject.At = node->AnchoredPosition();
        subject.Rotation = node->Rotation();
        subject.Scale = node->Scale();
        if (const auto graphic = node->GetComponent<Graphic>()) subject.Tint = graphic->GetColor();
    } else {
        Log::Error("{}: the clip \"{}\" animates the missing node \"{}\"", DebugName(), m_current, name);
    }
    return m_subjects.size() - 1;
}

void Animator::Update() {
    float seconds = (UnscaledTime ? Time::UnscaledDelta() : Time::Delta()) * Speed;
    if (!IsPlaying() || !(seconds > 0)) return;

    const int starts = m_starts;
    const auto interrupted = [&] { return m_starts != starts || !IsActiveAndEnabled(); };
    // A handler that sets the speed to 0 holds the picture on its event.
    while (!interrupted() && Speed > 0) {
        const Playhead::Happening happening = m_playhead.Run(seconds);
        Apply();
        if (happening == Playhead::Happening::Nothing || m_starts != starts) return;
        if (happening == Playhead::Happening::CycleEnd) {
            OnComplete.Raise(std::string(m_current));
        } else {
            const RigAnimation::Cue& cue = m_playhead.Animation()->Cues[m_playhead.LastCue()];
            Send(cue.Name, cue.Value);
        }
    }
}

void Animator::Send(const std::string& handler, const std::string& value) {
    for (const std::vector<Component*> components = GetNode()->Components(); Component * component : components) {
        const HandlerDescription* found = component->GetComponentType().FindHandler(handler);
        if (!found) continue;
        // The handler's own parameter decides whether the value is a number or a text.
        struct : FieldContext {
            Component& Owner() const override { return *owner; }
            std::vector<Node*> Resolve(std::string_view) const override { return {}; }
            Component* owner = nullptr;
        } context;
        context.owner = component;
        const bool takesValue = found->parse && !value.empty();
        GetNode()->SendMessage(handler, takesValue ? found->parse(value, context) : std::any());
        return;
    }
    Log::Warning("{}: nothing handles the clip event \"{}\"", DebugName(), handler);
}

void Animator::Apply() {
    // Activating a node runs other components, which may play another clip.
    const int starts = m_starts;
    const auto& tracks = m_playhead.Animation()->Tracks;
    for (size_t i = 0; m_starts == starts && i < tracks.size(); ++i) Apply(tracks[i], m_subjects[m_subjectOfTrack[i]]);
}

void Animator::Apply(const RigTrack& track, const Subject& subject) {
    Node* node = subject.Target;
    if (!node) return;
    const Color color = track.Sample(m_playhead.TimeInCycle());
    const float value = color.r;
    switch (track.Property) {
        case RigProperty::X:
            node->SetAnchoredPosition(WithAxis(node->AnchoredPosition(), 0, subject.At.x + value));
            break;
        case RigProperty::Y:
            node->SetAnchoredPosition(WithAxis(node->AnchoredPosition(), 1, subject.At.y + value));
            break;
        case RigProperty::Rotate: node->SetRotation(subject.Rotation + value); break;
        case RigProperty::Scale: node->SetScale(subject.Scale * value); break;
        case RigProperty::ScaleX: node->SetScale(WithAxis(node->Scale(), 0, subject.Scale.x * value)); break;
        case RigProperty::ScaleY: node->SetScale(WithAxis(node->Scale(), 1, subject.Scale.y * value)); break;
        case RigProperty::Alpha: SetAlpha(*node, value); break;
        case RigProperty::Active: node->SetActive(value != 0); break;
        case RigProperty::Tint:
            if (const auto graphic = node->GetComponent<Graphic>())
                graphic->SetColor((subject.Tint * color).WithAlpha(graphic->Alpha()));
            break;
        case RigProperty::Sprite:
            if (const auto image = node->GetComponent<Image>(); image && value >= 0)
                image->SetSprite(Sprite::Find(m_clips->Sprites()[static_cast<size_t>(value)]));
            break;
        case RigProperty::Fill:
            if (const auto image = node->GetComponent<Image>()) image->SetFillAmount(value);
            break;
    }
}
