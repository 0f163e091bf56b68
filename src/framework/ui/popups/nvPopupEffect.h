#pragma once

#include "engine/ui/Image.h"
#include "framework/ui/popups/Entrance.h"

class nvSafeArea;

using EffectPositionType = Entrance::Side;

/// What the scale and the move entries of an entrance share.
struct nvEffectEntry {
    /// Only the alphas of the two colours count.
    bool NeedsFade() const { return StartColor.a < 1 || EndColor.a < 1; }

    bool Enabled = true;
    bool StartingHide = false;  ///< Starts transparent and fades in.
    Color StartColor = Color::Black();
    Color EndColor = Color::Black();
    Ref<Node> Target;
    Ref<CanvasGroup> canvasGroup;
    float DelayTime = 0;
    float Time = 0.3f;            ///< 0 takes the component's default.
    Ease EaseType = Ease::Unset;  ///< Unset takes the component's default.
    float EaseOvershoot = 1;
};

struct nvScaleEffect : nvEffectEntry {
    static void Describe(Schema<nvScaleEffect>& schema);

    void SetActive(bool bFlag) { bActive = bFlag; }
    bool IsActive() const { return bActive; }

    Vec2 StartScale{1, 1};
    Vec2 EndScale{1, 1};
    std::string Sound;
    Binding OnCallfunc;

private:
    bool bActive = true;
};

struct nvMoveEffect : nvEffectEntry {
    static void Describe(Schema<nvMoveEffect>& schema);

    nvMoveEffect() { Time = 0.2f; }

    EffectPositionType StartPosition = EffectPositionType::Left;
    /// The rest position. It is the anchored one, which stays right when the screen changes size.
    Vec2 CurPos;
};

/// A popup's entrance, played each time it is shown: the background dims, and listed nodes scale up and slide in.
class nvPopupEffect : public Component {
public:
    static void Describe(Schema<nvPopupEffect>& schema);

    using Component::SetActive;
    /// Switches the scale entries of a node on or off, from the next entrance.
    void SetActive(const Node* target, bool bActive = true);

    /// Notes the rest positions of the move entries, once.
    void onCreate();
    /// Puts everything in its start state.
    void SetAlphaZeroImmediately();
    void StartEffect();

    float TimeScale = 1;  ///< Multiplies every delay and duration.
    bool UnscaledTime = false;
    bool WaitOneFrame = false;
    std::vector<Ref<nvSafeArea>> SafeAreas;
    float DefaultScaleTime = 0.3f;
    Ease DefaultScaleEase = Ease::OutBack;
    float DefaultMoveTime = 0.3f;
    Ease DefaultMoveEase = Ease::OutBack;
    Ref<Image> FadeImage;
    float FadeTime = 0.3f;
    Color StartColor = Color::Clear();
    Color EndColor{0, 0, 0, 0.85f};
    Ease FadeEaseType = Ease::Unset;
    std::string StartSound;
    bool FadeEndWaiting = false;  ///< The entries wait for the background.
    std::vector<nvScaleEffect> EffectScaleList;
    std::vector<nvMoveEffect> EffectMoveList;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine StartNextFrame();
    void StartEntries();
    Routine PlayScale(size_t index);
    Routine PlayMove(size_t index);
    void FadeIn(const nvEffectEntry& entry, float seconds, Ease ease);

    bool m_bCreate = false;
    Tween m_backgroundFade;
};
