#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/Input.h"

class Image;
class Label;

/// One line of text that the player edits, with a caret, a selection, the clipboard and input methods. It shows the
/// text literally in the label `label`, whose parent should clip it, and slides that label to keep the caret in view.
class InputField : public Component, public PointerHandler, public DragHandler, public KeyboardHandler {
public:
    enum class Content { Any, Digits, Alphanumeric };

    static void Describe(Schema<InputField>& schema);

    const std::string& Text() const { return m_text; }
    /// Characters that the field does not accept are dropped, and so is whatever passes the limit.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    /// 0 for no limit.
    void SetCharacterLimit(int limit) { m_characterLimit = limit; }
    void SetInteractable(bool interactable);

    /// Takes the keyboard, with the caret at the end.
    void Activate();
    void Deactivate();
    bool IsFocused() const { return m_focused; }

    Label* TextLabel() const;
    Label* Placeholder() const;

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnSelect;
    /// Enter was pressed. `OnEndEdit` follows.
    Event<const std::string&> OnSubmit;
    Event<const std::string&> OnEndEdit;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool OnKey(Key key, bool shift) override;
    void OnText(const std::string& text) override;
    void OnComposition(const std::string& text) override;
    void OnFocusLost() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::string Accepted(std::string_view text, std::string_view kept) const;
    void ReplaceSelection(std::string_view text);
    void MoveCaret(std::size_t offset, bool extend);
    void Erase(std::size_t towards);
    void Notify(const Event<const std::string&>& event, const Binding& binding);
    std::size_t OffsetAt(Vec2 world) const;
    void Show();
    void ShowCaret();
    void Slide(float slide);

    Ref<Label> m_label;
    Ref<Label> m_placeholder;
    int m_characterLimit = 0;
    Content m_content = Content::Any;
    bool m_interactable = true;
    Binding m_onValueChanged;
    Binding m_onSubmit;
    Binding m_onEndEdit;

    std::string m_text;
    std::string m_composition;
    /// Byte offsets into the text; the selection lies between the two.
    std::size_t m_caret = 0;
    std::size_t m_anchor = 0;
    bool m_focused = false;
    float m_blinkTime = 0;
    float m_slide = 0;
    Ref<Image> m_caretImage;
};
