#pragma once

#include <string>

#include "platform/HangulComposer.h"
#include "platform/Keyboard.h"

/// A desktop types on its own keyboard, so by default this one never shows. With the setting `keyboard.onscreen` it
/// stands in for a phone's: it shows as soon as it is asked for, covers `keyboard.height` pixels (0: the device does
/// not tell), and types what it is given into the field being edited, composing Korean letters into syllables.
class DesktopKeyboard : public Keyboard {
public:
    DesktopKeyboard();

    void Open(const std::string& text, const Options& options) override;
    void Close() override;
    bool IsVisible() const override { return m_visible; }
    float AreaHeight() const override { return m_visible ? Height : 0; }
    float WindowFrameGap() const override { return 0; }

    /// The player dismisses it, as with a phone's back key.
    void Dismiss();
    /// Another layout, or a bar of suggestions, changes its height.
    void Resize(float height);
    /// The keys pressed, in order; "\b" takes back a letter.
    void Type(const std::string& keys);

    bool OnScreen = false;
    float Height = 0;
    /// The text and options of the last opening.
    std::string OpenedWith;
    Options OpenedOptions;

private:
    bool m_visible = false;
    HangulComposer m_composer;
    const void* m_composingFor = nullptr;
};
