#pragma once

#include "engine/ui/Image.h"
#include "framework/ui/popups/Entrance.h"

enum class EffectType { Scale, Move, Fade, Rotate };
enum class MoveDirection { Left, Top, Right, Bottom, Custom };

struct BackgroundFadeSettings {
    static void Describe(Schema<BackgroundFadeSettings>& schema);

    bool Plays() const { return Enabled && FadeImage; }

    bool Enabled = true;
    Ref<Image> FadeImage;
    float Duration = 0.1f;
    Color StartColor = Color::Clear();
    Color EndColor{0, 0, 0, 0.85f};
    Ease EaseType = Ease::Linear;
    std::string Sound;
};

/// One named step of an entrance. `Type` says which of the start and end values count.
struct PopupEffectItem {
    static void Describe(Schema<PopupEffectItem>& schema);

    bool Plays() const { return Enabled && Target; }
    /// Notes the rest position, once.
    void Initialize();
    /// Null without a target.
    CanvasGroup* EnsureCanvasGroup();
    void SetToStartState();
    /// The same settings, bound to nothing.
    PopupEffectItem Clone() const;

    std::string Name = "New Effect";
    bool Enabled = true;
    EffectType Type = EffectType::Scale;
    Ref<Node> Target;
    bool StartHidden = false;  ///< Starts transparent and fades in, whatever the type.
    float DelayTime = 0;
    float Duration = 0.3f;
    Ease EaseType = Ease::OutBack;
    Vec2 StartScale{0.8f, 0.8f};
    Vec2 EndScale{1, 1};
    MoveDirection MoveFrom = MoveDirection::Bottom;
    Vec2 CustomStartPosition;  ///< In world units.
    float StartAlpha = 0;
    float EndAlpha = 1;
    float StartRotation = 0;
    float EndRotation = 0;
    std::string Sound;
    Binding OnComplete;

    Ref<CanvasGroup> Group;
    Vec2 OriginalPosition;  ///< Anchored.
    bool IsInitialized = false;
};

/// A popup's entrance as one list of scale, move, fade and rotate steps. It can also be played on demand, and backward.
class nvPopupEffectV2 : public Component {
public:
    static void Describe(Schema<nvPopupEffectV2>& schema);

    void Play();
    /// Takes the scales, the fades and the background back to their start. Hiding the popup meanwhile drops the call.
    void PlayReverse(std::function<void()> onComplete = {});
    /// The first entry of that name.
    void SetEffectEnabled(std::string_view effectName, bool enabled);
    /// Every entry of that node.
    void SetEffectEnabled(const Node* target, bool enabled);

    float TimeScale = 1;  ///< Multiplies every delay and duration.
    bool UnscaledTime = false;
    bool PlayOnEnable = true;
    BackgroundFadeSettings BackgroundFade;
    bool WaitForBackgroundFade = false;
    std::vector<PopupEffectItem> Effects;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Tween Timed(Tween tween, Ease ease) const { return tween.SetEase(ease).SetUnscaled(UnscaledTime); }
    Tween FadeBackground(Color to) const;
    void StartEntries();
    Routine PlayEntry(size_t index);
    Routine Reverse(std::function<void()> onComplete);
};
