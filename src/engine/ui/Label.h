#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/render/Graphic.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/LayoutSource.h"

class TextLayout;

/// Rewrites a label's text before each layout. A text that it changes is drawn in the order in which it is stored:
/// from the left, or from the right when the label is set right-to-left.
class TextPreprocessor {
public:
    virtual std::string PreprocessText(const std::string& text) = 0;

protected:
    ~TextPreprocessor() = default;
};

/// A text in its node's rect. It wraps, then shrinks until it fits, and is never cut. A side of no length sets no
/// limit. The pointer passes through it unless it is made a raycast target.
///
/// Tags: <color=#rrggbb>, <alpha=#aa>, <size=40>, <size=80%>, <b>, <i>, <u>, <s>, <nobr>, <link=id>, <noparse>, <br>
/// and <sprite=name>. Anything else between angle brackets shows as it is written.
///
/// In a screen file: `<Label style="amount" text="#KEY" fontSize="30" align="left"/>`; docs/text.md lists the rest.
class Label : public Graphic, public LayoutSource {
public:
    static void Describe(Schema<Label>& schema);

    Label();
    ~Label() override;

    const std::string& Text() const { return m_source.text; }
    /// Setting the text that it already has rebuilds nothing. The label stops following a key.
    void SetText(std::string_view text);
    /// Shows the current language's text for `key` (given without "#"), also after the language changes.
    void SetTextKey(std::string_view key);
    const std::string& TextKey() const { return m_source.key; }

    const TextStyle& Style() const { return m_style; }
    /// Takes every setting of the style, its colour included.
    void SetStyle(const TextStyle& style);
    /// The size before any shrinking.
    float FontSize() const { return m_style.size; }
    void SetFontSize(float size);
    void SetAutoSize(bool autoSize);
    void SetWrap(bool wrap);
    void SetRichText(bool richText);
    void SetFont(std::shared_ptr<FontAsset> font);
    TextAlign Align() const { return m_style.align; }
    void SetAlign(TextAlign align);
    void SetVAlign(TextVAlign valign);
    void SetOutline(Color color, float width);
    void SetShadow(Color color, Vec2 offset);
    bool HasGradient() const {
        return m_style.gradientTop != Color::White() || m_style.gradientBottom != Color::White();
    }
    void SetGradient(Color top, Color bottom);

    /// The width of the text at full size with no wrapping.
    float PreferredWidth();
    /// The height at full size when wrapped to the node's width, or to `width` (0 for no limit).
    float PreferredHeight();
    float PreferredHeight(float width);
    LayoutSize Measure(Axis axis) override;
    /// Its glyphs, once written into their pages, never change there; a new glyph takes room of its own.
    bool KeepsItsTexels() const override { return true; }

    /// The lines and characters as they are drawn, in the node's own space; laid out first if out of date.
    const TextLayout& GetLayout();
    int LineCount();
    /// The characters that show, tags not counted.
    int CharacterCount();
    /// The size of its smallest character as drawn, after shrinking and with the node's scale, in canvas units; 0 for
    /// a text with nothing to show.
    float DrawnSize();
    /// Draws only the first `count` characters, each where the whole text has it. Negative draws all.
    void SetMaxVisibleCharacters(int count);
    int MaxVisibleCharacters() const { return m_maxVisible; }
    /// The id of the <link> under a point in world units, or "".
    std::string LinkAt(Vec2 world);
    /// Puts the glyphs of its text into the glyph atlas now, as drawing it would. A glyph new to the atlas writes the
    /// atlas's texture, and the picture that a screen keeps of itself is then painted again wherever texts lie: a text
    /// that shows only later in a moment (a button that comes up, a panel that opens) is best prepared beforehand.
    void PrepareGlyphs();
    /// The same, stopping once `until` has passed, though not before one new glyph is drawn: false if glyphs are
    /// left, which a later call draws, so that work done ahead over several frames takes little more of any one than
    /// it allows.
    bool PrepareGlyphs(std::chrono::steady_clock::time_point until);
    /// Puts the glyphs of another text, as this label would show it, into the glyph atlas, leaving its own text as it
    /// is: for what a window that has not opened yet writes into it as it opens, such as a price or a figure. With a
    /// time, it stops as `PrepareGlyphs` does.
    void PrepareGlyphsOf(std::string_view text);
    bool PrepareGlyphsOf(std::string_view text, std::chrono::steady_clock::time_point until);

    TextPreprocessor* Preprocessor() const { return m_preprocessor; }
    /// The preprocessor must outlive the label.
    void SetPreprocessor(TextPreprocessor* preprocessor);
    bool IsRightToLeft() const { return m_rightToLeft; }
    void SetRightToLeft(bool rightToLeft);
    /// Raised each time any label has been laid out anew. A handler may change the label.
    static Event<Label&>& OnAnyTextChanged();

    /// Gives the text of a key, or nothing for a key that no language has.
    using Translator = std::function<std::optional<std::string>(const std::string& key)>;
    /// Sets the stage's source of translations. While it has none, labels show their keys.
    static void SetTranslator(Translator translator);
    /// After a change of language or font: has every label fetch the text of its key and lay itself out again.
    static void RefreshAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void BuildMesh(Mesh& mesh) override;

private:
    struct Source {
        std::string text;
        std::string key;
    };
    struct StyleName {};
    friend struct FieldType<Source>;
    friend struct FieldType<StyleName>;

    template <class T>
    void Change(T& setting, T value);
    void Invalidate();
    TextLayout& Shaped();
    /// Puts the glyphs of `text` into the glyph atlas as this label would draw them once laid out, leaving it as it is.
    bool PrepareGlyphsLaidOut(std::string_view text, std::chrono::steady_clock::time_point until);
    Rect TextBox();

    Source m_source;
    StyleName m_styleName;
    TextStyle m_style;
    int m_maxVisible = -1;
    TextPreprocessor* m_preprocessor = nullptr;
    bool m_rightToLeft = false;

    std::unique_ptr<TextLayout> m_layout;
    bool m_shaped = false;
    bool m_placed = false;
    Rect m_placedIn;
};

/// `Label::PrepareGlyphs` for every label under `root`, hidden ones too.
void PrepareGlyphs(const Node& root);
