#pragma once

#include "game/shell/GamePopup.h"
#include "game/shell/Main/Main.h"

class Image;
class Label;

/// A sheet over the whole screen that swallows taps and the back key. Each ends by itself, so a lost call cannot
/// block the game.
class ScreenCover : public GamePopup {
public:
    /// Leaves the back-key stack without taking along what was opened meanwhile.
    void Close() override;
    void OnBackKeyClicked() override {}

protected:
    static constexpr float kTimeOut = 10;

    void CloseAfter(float seconds);
};

/// The dark overlay with a spinner and an optional line of text.
class uiLoading : public ScreenCover {
public:
    static void Describe(Schema<uiLoading>& schema);

    void Open(float alpha, float timeOut, const std::string& text);

private:
    Ref<Image> i_imgBackground;
    Ref<Label> _loadingText;
};

/// The white overlay of the board's and the shops' transitions.
class uiLoading2 : public ScreenCover {
public:
    static void Describe(Schema<uiLoading2>& schema);

    /// `action` runs once it has faded in.
    void Open(float alpha, Main::Action action);

private:
    Ref<Image> i_imgBackground;
};

/// The same, for the advert on coming back.
class uiLoading3 : public uiLoading2 {};

/// The invisible input lock.
class uiLockScreen : public ScreenCover {
public:
    void Open();
};

/// An iris that opens on a screen or closes over it.
class uiScreenTransition : public ScreenCover {
public:
    static void Describe(Schema<uiScreenTransition>& schema);

    void FadeIn(Main::Action callback) { Fade(0, MaskMaxScale, FadeInTime, std::move(callback)); }
    void FadeOut(Main::Action callback) { Fade(MaskMaxScale, 0, FadeOutTime, std::move(callback)); }

private:
    void Fade(float from, float to, float seconds, Main::Action callback);

    Ref<Node> MaskImage;
    float MaskMaxScale = 7;
    float FadeInTime = 0.5f;
    float FadeOutTime = 0.5f;
};
