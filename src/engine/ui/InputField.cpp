#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Strings.h"
#include "engine/io/Clipboard.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace {

constexpr float kCaretWidth = 2.5f;
constexpr float kBlinkPeriod = 1;
constexpr Color kSelectionColor = Color::Hex(0x54b9f2, 0.4f);

float CaretX(const TextLayout& layout, std::size_t offset) {
    int index = 0;
    while (index < layout.Text().Length() && std::size_t(layout.Text().SourceOffset(index)) < offset) ++index;
    return layout.CaretX(index);
}

bool Accepts(InputField::Content content, char32_t character) {
    const bool digit = character >= '0' && character <= '9';
    switch (content) {
        case InputField::Content::Digits: return digit;
        case InputField::Content::Alphanumeric: return character < 0x80 && Unicode::IsLetterOrDigit(character);
        case InputField::Content::Any: break;
    }
    return character >= ' ' && character != 0x7F;
}

}  // namespace

REGISTER_COMPONENT(InputField, Component);

void InputField::Describe(Schema<InputField>& schema) {
    schema.Field("label", &InputField::m_label)
        .Optional("placeholder", &InputField::m_placeholder)
        .Field("text", &InputField::m_text)
        .Field("characterLimit", &InputField::m_characterLimit)
        .Field("content", &InputField::m_content, {"any", "digits", "alphanumeric"})
        .Field("interactable", &InputField::m_interactable)
        .Field("onValueChanged", &InputField::m_onValueChanged)
        .Field("onSubmit", &InputField::m_onSubmit)
        .Field("onEndEdit", &InputField::m_onEndEdit);
}

Label* InputField::TextLabel() const {
    return m_label;
}

Label* InputField::Placeholder() const {
    return m_placeholder;
}

void InputField::OnEnable() {
    m_label->SetRichText(false);
    m_label->SetWrap(false);
    m_label->SetAutoSize(false);
    Show();
}

void InputField::OnDisable() {
    Deactivate();
}

void InputField::Update() {
    if (!m_focused) return;
    m_blinkTime += Time::UnscaledDelta();
    ShowCaret();
}

void InputField::SetInteractable(bool interactable) {
    m_interactable = interactable;
    if (!interactable) Deactivate();
}

void InputField::SetText(std::string_view text) {
    const std::string before = m_text;
    SetTextWithoutNotify(text);
    if (m_text != before) Notify(OnValueChanged, m_onValueChanged);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    m_text = Accepted(text, {});
    m_composition.clear();
    MoveCaret(m_text.size(), false);
}

std::string InputField::Accepted(std::string_view text, std::string_view kept) const {
    std::string accepted;
    std::size_t count = Strings::CodePointCount(kept);
    for (const char32_t character : Strings::ToUtf32(text)) {
        if (!Accepts(m_content, character)) continue;
        if (m_characterLimit > 0 && ++count > std::size_t(m_characterLimit)) break;
        Strings::AppendCodePoint(accepted, character);
    }
    return accepted;
}

void InputField::Notify(const Event<const std::string&>& event, const Binding& binding) {
    const std::string text = m_text;
    event.Raise(text);
    binding.Invoke(text);
}

void InputField::Activate() {
    if (m_focused || !m_interactable || !IsActiveAndEnabled()) return;
    Input::SetFocus(this);
    m_focused = true;
    MoveCaret(m_text.size(), false);
    Notify(OnSelect, {});
}

void InputField::Deactivate() {
    if (!m_focused) return;
    if (Input::Focus() == this) Input::SetFocus(nullptr);
    OnFocusLost();
}

void InputField::OnFocusLost() {
    if (!std::exchange(m_focused, false)) return;
    // What the player sees in the field is what they mean, also when the input method had not confirmed it.
    if (!m_composition.empty()) ReplaceSelection(std::exchange(m_composition, {}));
    if (m_caretImage) m_caretImage->SetEnabled(false);
    Slide(0);
    Notify(OnEndEdit, m_onEndEdit);
}

void InputField::OnPointerDown(const PointerEvent& event) {
    const std::size_t offset = OffsetAt(event.world);
    Activate();
    if (m_focused) MoveCaret(offset, false);
}

void InputField::OnDrag(const PointerEvent& event) {
    if (m_focused) MoveCaret(OffsetAt(event.world), true);
}

std::size_t InputField::OffsetAt(Vec2 world) const {
    if (!m_composition.empty()) return m_caret;
    const TextLayout& layout = m_label->GetLayout();
    const float x = m_label->GetNode()->WorldToLocal(world).x;
    std::size_t nearest = 0;
    for (std::size_t offset = 0; offset < m_text.size();) {
        offset = Unicode::NextBoundary(m_text, offset);
        if (std::abs(CaretX(layout, offset) - x) < std::abs(CaretX(layout, nearest) - x)) nearest = offset;
    }
    return nearest;
}

bool InputField::OnKey(Key key, bool shift) {
    // While an input method composes, the keys are its own.
    if (!m_composition.empty()) return true;
    const auto [from, to] = std::minmax({m_caret, m_anchor});
    const bool collapses = from != to && !shift;
    switch (key) {
        case Key::Left: MoveCaret(collapses ? from : Unicode::PreviousBoundary(m_text, m_caret), shift); break;
        case Key::Right: MoveCaret(collapses ? to : Unicode::NextBoundary(m_text, m_caret), shift); break;
        case Key::Home:
        case Key::Up: MoveCaret(0, shift); break;
        case Key::End:
        case Key::Down: MoveCaret(m_text.size(), shift); break;
        case Key::Backspace: Erase(Unicode::PreviousBoundary(m_text, m_caret)); break;
        case Key::Delete: Erase(Unicode::NextBoundary(m_text, m_caret)); break;
        case Key::SelectAll:
            m_anchor = 0;
            MoveCaret(m_text.size(), true);
            break;
        case Key::Copy:
        case Key::Cut:
            if (from != to) Clipboard::SetText(m_text.substr(from, to - from));
            if (key == Key::Cut) ReplaceSelection({});
            break;
        case Key::Paste: ReplaceSelection(Clipboard::Text()); break;
        case Key::Enter: Notify(OnSubmit, m_onSubmit); [[fallthrough]];
        case Key::Escape:
        case Key::Tab: Deactivate(); break;
    }
    return true;
}

void InputField::OnText(const std::string& text) {
    m_composition.clear();
    ReplaceSelection(text);
}

void InputField::OnComposition(const std::string& text) {
    if (!text.empty()) ReplaceSelection({});
    m_composition = text;
    Show();
}

void InputField::Erase(std::size_t towards) {
    if (m_caret == m_anchor) m_anchor = towards;
    ReplaceSelection({});
}

void InputField::ReplaceSelection(std::string_view text) {
    const auto [from, to] = std::minmax({m_caret, m_anchor});
    m_text.erase(from, to - from);
    const std::string added = Accepted(text, m_text);
    m_text.insert(from, added);
    MoveCaret(from + added.size(), false);
    if (from != to || !added.empty()) Notify(OnValueChanged, m_onValueChanged);
}

void InputField::MoveCaret(std::size_t offset, bool extend) {
    m_caret = offset;
    if (!extend) m_anchor = offset;
    m_blinkTime = 0;
    Show();
}

void InputField::Show() {
    if (!m_label) return;
    m_label->SetText(std::string(m_text).insert(m_caret, m_composition));
    if (m_placeholder) m_placeholder->SetEnabled(m_label->Text().empty());
    if (m_focused) ShowCaret();
}

/// One picture serves as the caret, the selection and the line under a composition.
void InputField::ShowCaret() {
    if (!m_caretImage) {
        m_caretImage = Node::Create("Caret", m_label->GetNode())->AddComponent<Image>();
        m_caretImage->SetRaycastTarget(false);
    }
    const TextLayout& layout = m_label->GetLayout();
    const TextLayout::Line& line = layout.Lines().front();
    const float caret = CaretX(layout, m_caret + m_composition.size());
    const float anchor = CaretX(layout, m_anchor);
    const bool selects = m_caret != m_anchor;
    const bool composes = !m_composition.empty();

    const float height = composes ? kCaretWidth : line.height;
    m_caretImage->GetNode()->SetSize({std::max(std::abs(caret - anchor), kCaretWidth), height});
    m_caretImage->GetNode()->SetLocalPosition({(caret + anchor) / 2, line.top - line.height + height / 2});
    m_caretImage->SetColor(selects ? kSelectionColor : m_label->GetColor());
    m_caretImage->SetEnabled(selects || composes || std::fmod(m_blinkTime, kBlinkPeriod) < kBlinkPeriod / 2);

    const Rect view = m_label->GetNode()->LocalRect();
    const bool overflows = m_label->PreferredWidth() > view.width - kCaretWidth;
    Slide(overflows ? Clamp(m_slide, view.x + kCaretWidth - caret, view.Max().x - kCaretWidth - caret) : 0);
}

void InputField::Slide(float slide) {
    if (!m_label || slide == m_slide) return;
    Node& node = *m_label->GetNode();
    node.SetAnchoredPosition(node.AnchoredPosition() + Vec2{slide - std::exchange(m_slide, slide), 0});
}
