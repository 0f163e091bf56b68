#include "engine/ui/Label.h"

#include <unicode/uchar.h>

#include <cmath>
#include <limits>

#include "engine/scene/Stage.h"
#include "engine/text/FontAsset.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextPainter.h"

namespace {

/// What a node measures until a screen file, a layout or code gives it a size.
constexpr float kUnsetSize = 100;

struct LabelHooks : StageSystem {
    Label::Translator translator;
    Event<Label&> onTextChanged;
};

std::optional<std::string> Translate(const std::string& key) {
    const Label::Translator& translator = Stage::System<LabelHooks>().translator;
    return translator ? translator(key) : key;
}

}  // namespace

/// "#KEY" follows the language; "##" stands for a "#" that is only text.
template <>
struct FieldType<Label::Source> {
    static void Parse(Label::Source& source, std::string_view text, const FieldContext&) {
        if (text.size() < 2 || text[0] != '#' || text[1] == '#') {
            source = {std::string(text.substr(text.starts_with("##") ? 1 : 0)), {}};
            return;
        }
        const std::string key(text.substr(1));
        const std::optional<std::string> translated = Translate(key);
        source = {translated.value_or(key), key};
        if (!translated) ThrowBadField(text, "a key of content/languages/English");
    }
};

template <>
struct FieldType<Label::StyleName> {
    static void Parse(Label::StyleName&, std::string_view name, const FieldContext& context) {
        const TextStyle* style = TextStyle::Named(name);
        if (!style) ThrowBadField(name, "a style of content/config/text-styles.xml");
        static_cast<Label&>(context.Owner()).SetStyle(*style);
    }
};

REGISTER_COMPONENT(Label, Graphic);

void Label::Describe(Schema<Label>& schema) {
    schema.Field("style", &Label::m_styleName).Field("text", &Label::m_source).Inline(&Label::m_style);
}

Label::Label() : m_layout(std::make_unique<TextLayout>()) {
    SetRaycastTarget(false);
    PaintColorIntoMesh();
    SetColor(m_style.color);
}

Label::~Label() = default;

void Label::Awake() {
    Node& node = *GetNode();
    Vec2 size = node.SizeDelta();
    for (const int axis : {0, 1}) {
        if (node.HasAutoSize(axis) && size[axis] == kUnsetSize) size[axis] = 0;
    }
    node.SetSizeDelta(size);
}

void Label::OnEnable() {
    Layout::MarkDirty(*GetNode());
}

void Label::OnDisable() {
    Layout::MarkDirty(*GetNode());
}

void Label::Invalidate() {
    m_shaped = m_placed = false;
    MarkMeshDirty();
    if (IsActiveAndEnabled()) Layout::MarkDirty(*GetNode());
}

template <class T>
void Label::Change(T& setting, T value) {
    if (setting == value) return;
    setting = std::move(value);
    Invalidate();
}

void Label::SetText(std::string_view text) {
    m_source.key.clear();
    if (m_source.text == text) return;
    m_source.text = text;
    Invalidate();
}

void Label::SetTextKey(std::string_view key) {
    m_source.key = key;
    Change(m_source.text, Translate(m_source.key).value_or(""));
}

void Label::SetStyle(const TextStyle& style) {
    m_style = style;
    SetColor(style.color);
    Invalidate();
}

void Label::SetFontSize(float size) {
    Change(m_style.size, size);
}

void Label::SetAutoSize(bool autoSize) {
    Change(m_style.autoSize, autoSize);
}

void Label::SetWrap(bool wrap) {
    Change(m_style.wrap, wrap);
}

void Label::SetRichText(bool richText) {
    Change(m_style.richText, richText);
}

void Label::SetFont(std::shared_ptr<FontAsset> font) {
    Change(m_style.font, std::move(font));
}

void Label::SetAlign(TextAlign align) {
    Change(m_style.align, align);
}

void Label::SetVAlign(TextVAlign valign) {
    Change(m_style.valign, valign);
}

void Label::SetPreprocessor(TextPreprocessor* preprocessor) {
    Change(m_preprocessor, preprocessor);
}

void Label::SetRightToLeft(bool rightToLeft) {
    Change(m_rightToLeft, rightToLeft);
}

void Label::SetOutline(Color color, float width) {
    m_style.outlineColor = color;
    m_style.outlineWidth = width;
    MarkMeshDirty();
}

void Label::SetShadow(Color color, Vec2 offset) {
    m_style.shadowColor = color;
    m_style.shadowOffset = offset;
    MarkMeshDirty();
}

void Label::SetGradient(Color top, Color bottom) {
    m_style.gradientTop = top;
    m_style.gradientBottom = bottom;
    MarkMeshDirty();
}

void Label::SetMaxVisibleCharacters(int count) {
    if (std::exchange(m_maxVisible, count) != count) MarkMeshDirty();
}

TextLayout& Label::Shaped() {
    if (std::exchange(m_shaped, true)) return *m_layout;
    const std::string text = m_preprocessor ? m_preprocessor->PreprocessText(Text()) : Text();
    const TextOrder stored = m_rightToLeft ? TextOrder::StoredRightToLeft : TextOrder::StoredLeftToRight;
    m_layout->Shape(text, m_style, text == Text() ? TextOrder::Natural : stored);
    return *m_layout;
}

/// A side of no length grows about the pivot to hold the text.
Rect Label::TextBox() {
    Vec2 size = GetNode()->Size();
    if (size.x <= 0) size.x = PreferredWidth();
    if (size.y <= 0) size.y = PreferredHeight(size.x);
    const Vec2 corner = -size * GetNode()->Pivot();
    return Rect::FromCorners(corner, corner + size);
}

const TextLayout& Label::GetLayout() {
    const auto place = [this] {
        const Rect box = GetNode()->LocalRect();
        if (m_placed && m_placedIn == box) return false;
        Shaped().Place(TextBox());
        m_placed = true;
        m_placedIn = box;
        return true;
    };
    if (place()) {
        OnAnyTextChanged().Raise(*this);
        place();
    }
    return *m_layout;
}

float Label::PreferredWidth() {
    return Shaped().Measure(0).x;
}

float Label::PreferredHeight() {
    return PreferredHeight(GetNode()->Size().x);
}

float Label::PreferredHeight(float width) {
    return Shaped().Measure(width).y;
}

LayoutSize Label::Measure(Axis axis) {
    return {.min = 0, .preferred = axis == Axis::Horizontal ? PreferredWidth() : PreferredHeight()};
}

int Label::LineCount() {
    return int(GetLayout().Lines().size());
}

int Label::CharacterCount() {
    return GetLayout().Text().Length();
}

float Label::DrawnSize() {
    const TextLayout& layout = GetLayout();
    const ShapedText& text = layout.Text();
    const Vec2 up = GetNode()->ToCanvas().yAxis;
    float smallest = 0;
    for (int i = 0; i < text.Length(); ++i) {
        if (text.Span(i).sprite || u_isUWhiteSpace(UChar32(text.Code(i)))) continue;
        const float size = text.Span(i).size;
        if (smallest == 0 || size < smallest) smallest = size;
    }
    return smallest * layout.Scale() * std::hypot(up.x, up.y);
}

std::string Label::LinkAt(Vec2 world) {
    const TextLayout& layout = GetLayout();
    const int index = layout.CharacterAt(GetNode()->WorldToLocal(world));
    return index < 0 ? "" : layout.Text().Span(index).link;
}

void Label::PrepareGlyphs() {
    PrepareGlyphs(std::chrono::steady_clock::time_point::max());
}

namespace {

/// Draws the glyphs of a text that the atlas lacks, until `until` has passed, though one at least: true once all are
/// there.
bool DrawGlyphs(const ShapedText& text, std::chrono::steady_clock::time_point until) {
    GlyphAtlas& atlas = Stage::System<GlyphAtlas>();
    bool drew = false;
    for (int i = 0; i < text.Length(); ++i) {
        for (int n = 0; n < text[i].glyphCount; ++n) {
            const ShapedText::Glyph& glyph = text.GlyphAt(text[i].firstGlyph + n);
            if (!glyph.typeface || atlas.Holds(*glyph.typeface, glyph.id)) continue;
            // Each call draws one at least, however late.
            if (drew && std::chrono::steady_clock::now() >= until) return false;
            atlas.Find(*glyph.typeface, glyph.id);
            drew = true;
        }
    }
    return true;
}

}  // namespace

bool Label::PrepareGlyphs(std::chrono::steady_clock::time_point until) {
    // What watches the labels' layouts (the shaping of a script whose letters join) has already seen this one.
    if (m_placed || !OnAnyTextChanged().HasSubscribers()) return DrawGlyphs(Shaped().Text(), until);
    return PrepareGlyphsLaidOut(Text(), until);
}

void Label::PrepareGlyphsOf(std::string_view text) {
    PrepareGlyphsOf(text, std::chrono::steady_clock::time_point::max());
}

bool Label::PrepareGlyphsOf(std::string_view text, std::chrono::steady_clock::time_point until) {
    return text == Text() ? PrepareGlyphs(until) : PrepareGlyphsLaidOut(text, until);
}

bool Label::PrepareGlyphsLaidOut(std::string_view text, std::chrono::steady_clock::time_point until) {
    // A script whose letters join is shaped into them only once its label is laid out, and that may choose the order
    // of its lines by how they break. This label, laid out now, would keep a place in a box that its screen may not
    // have sized yet: a copy of it is laid out in its stead, in a node that shows nowhere.
    const Ref<Node> node = Node::Create(GetNode()->Name());
    node->SetActive(false);
    node->SetPivot(GetNode()->Pivot());
    node->SetSize(GetNode()->Size());
    Label& copy = *node->AddComponent<Label>();
    copy.m_style = m_style;
    copy.m_preprocessor = m_preprocessor;
    copy.m_rightToLeft = m_rightToLeft;
    copy.SetText(text);
    copy.GetLayout();
    const bool done = DrawGlyphs(copy.Shaped().Text(), until);
    node->DestroyNow();
    return done;
}

void PrepareGlyphs(const Node& root) {
    for (const Ref<Label>& label : root.GetComponentsInChildren<Label>(Inactive::Include)) label->PrepareGlyphs();
}

void Label::BuildMesh(Mesh& mesh) {
    const TextLayout& layout = GetLayout();
    m_style.color = GetColor().WithAlpha(1);
    PaintText(mesh, layout, m_style, m_maxVisible < 0 ? std::numeric_limits<int>::max() : m_maxVisible);
}

Event<Label&>& Label::OnAnyTextChanged() {
    return Stage::System<LabelHooks>().onTextChanged;
}

void Label::SetTranslator(Translator translator) {
    Stage::System<LabelHooks>().translator = std::move(translator);
}

void Label::RefreshAll() {
    for (Label* label : Stage::Current().Root()->GetComponentsInChildren<Label>(Inactive::Include)) {
        if (!label->TextKey().empty()) label->m_source.text = Translate(label->TextKey()).value_or("");
        label->Invalidate();
    }
}
