#include "platform/desktop/DesktopKeyboard.h"

#include "engine/core/Strings.h"
#include "engine/io/Settings.h"
#include "engine/scene/Component.h"
#include "engine/ui/Input.h"
#include "platform/Platform.h"

PLATFORM_SERVICE(Keyboard, DesktopKeyboard);

DesktopKeyboard::DesktopKeyboard()
    : OnScreen(Settings::GetBool("keyboard.onscreen")), Height(Settings::GetFloat("keyboard.height")) {}

void DesktopKeyboard::Open(const std::string& text, const Options& options) {
    OpenedWith = text;
    OpenedOptions = options;
    if (!OnScreen || m_visible) return;
    m_visible = true;
    OnShown.Raise();
}

void DesktopKeyboard::Close() {
    // The field keeps what was being composed and takes it as typed when its editing ends.
    m_composer.Finish();
    if (!std::exchange(m_visible, false)) return;
    OnHidden.Raise();
}

void DesktopKeyboard::Dismiss() {
    Close();
}

void DesktopKeyboard::Resize(float height) {
    if (height == Height) return;
    Height = height;
    if (m_visible) OnHeightChanged.Raise(height);
}

void DesktopKeyboard::Type(const std::string& keys) {
    auto* field = dynamic_cast<KeyboardHandler*>(Input::Focus());
    if (!m_visible || !field) return;
    if (m_composingFor != field) m_composer.Finish();
    m_composingFor = field;
    for (const char32_t key : Strings::ToUtf32(keys)) {
        if (key == U'\b') {
            if (m_composer.Erase()) {
                field->OnComposition(m_composer.Composing());
            } else {
                field->OnKey(Key::Backspace, false);
            }
            continue;
        }
        const bool letter = HangulComposer::IsLetter(key);
        if (!letter && !m_composer.IsComposing()) {
            field->OnText(Strings::FromUtf32(std::u32string_view(&key, 1)));
            continue;
        }
        // The field shows the syllable being built under its caret, and takes it as typed once it is done.
        const std::string done = m_composer.Type(key);
        if (!done.empty()) {
            field->OnComposition({});
            field->OnText(done);
        }
        field->OnComposition(m_composer.Composing());
    }
}
