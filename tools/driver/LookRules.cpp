#include "driver/LookRules.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <cctype>
#include <cmath>
#include <regex>
#include <set>
#include <unordered_set>

#include "driver/Driver.h"
#include "engine/animation/TweenSystem.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Stage.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Control.h"
#include "engine/ui/DrawBackwards.h"
#include "engine/ui/DrawnOver.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SortingOverride.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/ui/widgets/nvDayTimer.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "framework/ui/widgets/nvTodayTimer.h"
#include "framework/ui/zViewBehaviour.h"

namespace LookRules {
namespace {

constexpr float kSmallestText = 20, kSmallestTimerText = 16, kSmallestTap = 64;
/// Less than this is rounding, not a fault.
constexpr float kSlack = 0.25f;
/// How far a line may stand out of its label's box: the descenders and accents of a tight one.
constexpr float kOverflowSlack = 4;
/// Boxes that share less than this on either axis only touch.
constexpr float kOverlap = 4;
/// What is drawn fainter than this is on its way in or out.
constexpr float kFaint = 0.5f;
/// Smaller pictures are marks and sparkles.
constexpr float kSmallestPicture = 24;
/// A control larger than this share of the screen is a backdrop that takes taps (a board, a list, a dim).
constexpr float kBackdrop = 0.3f;

/// A picture (an `Image`) counts only where it hides a text or a control, or shows twice, or is the plate of a timer
/// chip that lies over another chip's plate.
enum class Kind { Text, Tap, Picture };

struct Element {
    Kind kind;
    const Node* node;
    Rect box;
    std::string text;
    /// Draw order: the sorting layer, then the place in the tree.
    std::pair<int, int> order;
    /// The cover beneath which it lies: elements under different covers may overlap.
    int layer = 0;
    bool marked = false;
    /// The screen that it belongs to, or null.
    const Node* screen = nullptr;
    /// The nearest node above it that takes drags, such as a list or a view that scrolls, or null.
    const Node* plane = nullptr;
    /// Still on its way in, out or to its place: its size and where it lies are not yet its own.
    bool settling = false;
    /// What a picture shows: two layers of one scene laid over each other are not the same picture twice.
    const void* sprite = nullptr;
    /// The plate of a timer chip: chips side by side (on a row of tiles) must not run into each other.
    bool chip = false;
};

struct Context {
    Rect clip;
    float alpha = 1;
    const Node* screen = nullptr;
    const Node* plane = nullptr;
    bool settling = false;
    /// Inside an inverse mask: drawn everywhere but where the mask is.
    bool holed = false;
};

/// A subtree that a local `SortingOverride` lifts out of its place, to be visited after the rest of its group.
struct Lifted {
    int order;
    Node* node;
    Context context;
};

struct Walk {
    Rect screen;
    /// Local overrides lifted by the `SortingGroup`s being visited, the innermost group's last.
    std::vector<Lifted> lifted;
    int groups = 0;
    std::vector<Element> elements;
    /// The draw orders at which a cover begins.
    std::vector<std::pair<int, int>> covers;
    int index = 0;
    /// The frames of the popups that show at rest.
    std::vector<const Node*> popups;
};

Rect Intersection(const Rect& a, const Rect& b) {
    const Vec2 low{std::max(a.x, b.x), std::max(a.y, b.y)};
    const Vec2 high{std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)};
    return Rect::FromCorners(low, {std::max(low.x, high.x), std::max(low.y, high.y)});
}

bool Contains(const Rect& outer, const Rect& inner) {
    constexpr float kEdge = 1;
    return inner.x >= outer.x - kEdge && inner.y >= outer.y - kEdge && inner.Max().x <= outer.Max().x + kEdge &&
           inner.Max().y <= outer.Max().y + kEdge;
}

std::string Utf8(char32_t code) {
    std::string text;
    if (code < 0x80) {
        text += char(code);
    } else if (code < 0x800) {
        text += char(0xc0 | code >> 6);
        text += char(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        text += char(0xe0 | code >> 12);
        text += char(0x80 | (code >> 6 & 0x3f));
        text += char(0x80 | (code & 0x3f));
    } else {
        text += char(0xf0 | code >> 18);
        text += char(0x80 | (code >> 12 & 0x3f));
        text += char(0x80 | (code >> 6 & 0x3f));
        text += char(0x80 | (code & 0x3f));
    }
    return text;
}

/// The box of the text's lines, in canvas space, a little inside their leading.
std::optional<Rect> TextBox(Label& label) {
    const TextLayout& layout = label.GetLayout();
    std::optional<Rect> box;
    for (const TextLayout::Line& line : layout.Lines()) {
        if (line.width <= 0) continue;
        const float inset = line.height * 0.15f;
        const Rect local{line.left, line.top - line.height + inset, line.width, line.height - 2 * inset};
        const Rect canvas = label.GetNode()->ToCanvas().Bounds(local);
        box = box ? Rect::FromCorners({std::min(box->x, canvas.x), std::min(box->y, canvas.y)},
                                      {std::max(box->Max().x, canvas.Max().x), std::max(box->Max().y, canvas.Max().y)})
                  : canvas;
    }
    return box;
}

/// A letter of a script written without spaces between words, which may break between any two letters.
bool Spaceless(char32_t code) {
    const auto script = UScriptCode(u_getIntPropertyValue(UChar32(code), UCHAR_SCRIPT));
    return script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA ||
           script == USCRIPT_THAI || script == USCRIPT_KATAKANA_OR_HIRAGANA;
}

/// A letter of hiragana. (Two of katakana alone on a line are a whole word: the line breaking keeps such words whole.)
bool Hiragana(char32_t code) {
    return UScriptCode(u_getIntPropertyValue(UChar32(code), UCHAR_SCRIPT)) == USCRIPT_HIRAGANA;
}

/// A letter of katakana, full or half width, or the long vowel mark that belongs to it. (The middle dot that parts
/// two words in katakana is none.)
bool Katakana(char32_t code) {
    return code != U'・' && ((code >= 0x30A0 && code <= 0x30FF) || (code >= 0x31F0 && code <= 0x31FF) ||
                             (code >= 0xFF66 && code <= 0xFF9F));
}

/// A word of Japanese broken where the writer did not break the line:
/// - a word in katakana split over two lines ("パーティ" over "ー");
/// - the last line of a paragraph, all of three hiragana or more, torn off a run that begins within the line before
///   ("あつめ" over "ましょう"). Two hiragana alone are `LoneLastLetter`'s; a line all of hiragana from its start has
///   nowhere better to break.
bool TornWord(const TextLayout& layout) {
    const auto& lines = layout.Lines();
    const ShapedText& shaped = layout.Text();
    const auto blank = [&](int i) { return u_isUWhiteSpace(UChar32(shaped.Code(i))) || shaped.Code(i) == '\n'; };
    for (size_t k = 1; k < lines.size(); ++k) {
        const TextLayout::Line& before = lines[k - 1];
        const TextLayout::Line& line = lines[k];
        if (line.first <= before.first || line.first >= shaped.Length() || blank(line.first - 1)) continue;
        if (Katakana(shaped.Code(line.first - 1)) && Katakana(shaped.Code(line.first))) return true;

        const bool last = k + 1 == lines.size() || (line.end > line.first && shaped.Code(line.end - 1) == '\n');
        if (!last || !Hiragana(shaped.Code(line.first - 1))) continue;
        int letters = 0;
        bool hiragana = true;
        for (int i = line.first; i < line.end && i < shaped.Length(); ++i) {
            const auto code = UChar32(shaped.Code(i));
            if (shaped.Span(i).sprite || blank(i) || u_iscntrl(code) || u_ispunct(code)) continue;
            ++letters;
            hiragana = hiragana && Hiragana(char32_t(code));
        }
        int start = line.first;
        while (start > before.first && Hiragana(shaped.Code(start - 1))) --start;
        if (hiragana && letters >= 3 && start > before.first) return true;
    }
    return false;
}

/// The last line of a paragraph, in a script written with spaces, holds one word alone, and the line before it more
/// than one: "Feeling lucky? Spin" over "again!". A short text so broken reads as two unequal parts; the layout gives
/// the word before where both fit, so what is left is a box too narrow for the two longest words of its text.
bool LoneWord(const TextLayout& layout) {
    const auto& lines = layout.Lines();
    const ShapedText& shaped = layout.Text();
    const auto endsInBreak = [&](const TextLayout::Line& line) {
        return line.end > line.first && line.end <= shaped.Length() && shaped.Code(line.end - 1) == '\n';
    };
    // Whether the line's shown characters hold a break, or with `spaced`, a break after a space (a line of two words
    // joined by a hyphen is one word), and whether they hold any letter.
    const auto words = [&](const TextLayout::Line& line, bool spaced, bool& letters) {
        bool broken = false;
        letters = false;
        int end = std::min(line.end, shaped.Length());
        while (end > line.first && (u_isUWhiteSpace(UChar32(shaped.Code(end - 1))) || shaped.Code(end - 1) == '\n'))
            --end;
        for (int i = line.first; i < end; ++i) {
            const auto code = UChar32(shaped.Code(i));
            if (Spaceless(char32_t(code))) return std::pair{false, false};
            letters = letters || u_isalpha(code);
            broken = broken || (i > line.first && shaped.CanBreakBefore(i) &&
                                (!spaced || u_isUWhiteSpace(UChar32(shaped.Code(i - 1)))));
        }
        return std::pair{broken, true};
    };
    for (size_t k = 1; k < lines.size(); ++k) {
        const bool last = k + 1 == lines.size();
        if ((!last && !endsInBreak(lines[k])) || endsInBreak(lines[k - 1])) continue;
        bool letters = false, before = false;
        const auto [brokenLast, spacedLast] = words(lines[k], false, letters);
        const auto [brokenBefore, spacedBefore] = words(lines[k - 1], true, before);
        if (spacedLast && spacedBefore && letters && !brokenLast && brokenBefore) return true;
    }
    return false;
}

/// The last line of a paragraph that took several lines holds no more than one letter, of a script that breaks
/// between letters, and perhaps a mark: "おしゃべりす" over "る". Such a word is broken, and its last letter stands
/// alone. Within the text, a line after the writer's own break is a paragraph of its own.
bool LoneLastLetter(const TextLayout& layout) {
    const auto& lines = layout.Lines();
    const ShapedText& shaped = layout.Text();
    const auto endsInBreak = [&](const TextLayout::Line& line) {
        return line.end > line.first && line.end <= shaped.Length() && shaped.Code(line.end - 1) == '\n';
    };
    for (size_t k = 1; k < lines.size(); ++k) {
        const bool last = k + 1 == lines.size();
        if (!last && (!endsInBreak(lines[k]) || endsInBreak(lines[k - 1]))) continue;
        int letters = 0, shown = 0;
        bool spaceless = false, other = false, hiragana = true;
        for (int i = lines[k].first; i < lines[k].end && i < shaped.Length(); ++i) {
            const auto code = UChar32(shaped.Code(i));
            if (shaped.Span(i).sprite || u_isUWhiteSpace(code) || u_iscntrl(code)) continue;
            ++shown;
            if (u_isalpha(code)) {
                ++letters;
                spaceless = Spaceless(char32_t(code));
                hiragana = hiragana && Hiragana(char32_t(code));
            } else if (!u_ispunct(code)) {
                other = true;
            }
        }
        // Two hiragana alone are the tail of a word or of its ending, torn off: "ごほ" over "うび", "でき" over "ます".
        // Two hiragana torn off a run that begins within the line before, where the run could have gone down whole;
        // a line all of hiragana has nowhere better to break.
        int start = lines[k].first;
        while (start > lines[k - 1].first && start <= shaped.Length() && Hiragana(shaped.Code(start - 1))) --start;
        const bool torn = start < lines[k].first && start > lines[k - 1].first;
        if (!other && shown > 0 && spaceless && (letters == 1 || (letters == 2 && hiragana && torn))) return true;
    }
    return false;
}

/// A label that counts down, by its component or by what it reads ("01:59", "2:03:00").
bool OnTimerChip(const Node& node, const std::string& text) {
    static const std::regex kCountdown(R"(^\s*\d+(:\d\d)+\s*$)");
    if (std::regex_match(text, kCountdown)) return true;
    for (const Node* at = &node; at; at = at->Parent()) {
        if (at->GetComponent<nvHourTimer>() || at->GetComponent<nvDayTimer>() || at->GetComponent<nvTodayTimer>())
            return true;
    }
    return false;
}

/// The picture that a timer chip's text sits on: the chip itself holds the timer, or its text does.
bool IsChipPlate(const Node& node) {
    const auto times = [](const Node& at) {
        return at.GetComponent<nvHourTimer>() || at.GetComponent<nvDayTimer>() || at.GetComponent<nvTodayTimer>();
    };
    if (times(node)) return true;
    return std::ranges::any_of(node.Children(), [&](const Node* child) {
        return child->ActiveInHierarchy() && child->GetComponent<Label>() && times(*child);
    });
}

bool Handles(const Node& node) {
    for (const Component* component : node.Components()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<const PointerHandler*>(component)) return true;
    }
    return false;
}

/// A picture over the whole screen that takes taps, or a dim with a hole cut in it (a spotlight, which lets taps
/// through to what it lights), at half strength or more. Other pictures that reach over the screen, such as weather,
/// are mostly clear.
bool IsCover(const Node& node, const Rect& screen, float alpha, bool holed) {
    const Ref<Graphic> graphic = node.GetComponent<Graphic>();
    if (!graphic || !graphic->IsActiveAndEnabled() || (!graphic->IsRaycastTarget() && !holed) ||
        node.GetComponent<Label>())
        return false;
    return alpha * graphic->DrawColor().a >= kFaint && Contains(node.CanvasBounds(), screen);
}

/// A tween that will end moves the node, or one of its graphics or groups.
bool Settling(const Node& node) {
    const TweenSystem& tweens = TweenSystem::Get();
    if (tweens.Settling(&node)) return true;
    return std::ranges::any_of(node.Components(),
                               [&](const Component* component) { return tweens.Settling(component); });
}

/// The frame of a popup: the column that holds its body, with its face and, over it, its ribbon and close button.
bool IsPopupFrame(const Node& node) {
    return node.Name() == "frame" &&
           std::ranges::any_of(node.Children(), [](const Node* child) { return child->Name() == "frameFace"; });
}

/// The part of a popup's frame that lies over its body: the ribbon, the close button and what is pinned beside them.
const Node* OverOf(const Node& frame) {
    for (const Node* child : frame.Children()) {
        if (child->Name() == "over") return child;
    }
    return nullptr;
}

bool Drags(const Node& node) {
    for (const Component* component : node.Components()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<const DragHandler*>(component)) return true;
    }
    return false;
}

/// Visits what shows in the order in which it is drawn: a local override inside a `SortingGroup` after the rest of
/// that group, and the children of a `DrawBackwards` from the last.
void Visit(Node& node, Context context, Walk& walk, std::vector<Fault>& faults, bool lifted = false) {
    if (!node.ActiveInHierarchy()) return;
    if (const Ref<SortingOverride> sorting = node.GetComponent<SortingOverride>();
        !lifted && walk.groups > 0 && sorting && sorting->IsActiveAndEnabled() && sorting->IsLocal()) {
        walk.lifted.push_back({sorting->Order(), &node, context});
        return;
    }
    Rect& clip = context.clip;
    float& alpha = context.alpha;
    if (node.GetComponent<zViewBehaviour>()) context.screen = &node;
    context.settling = context.settling || Settling(node);
    if (const Ref<CanvasGroup> group = node.GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled())
        alpha = group->IgnoresParentGroups() ? group->Alpha() : alpha * group->Alpha();
    if (alpha < kFaint) return;
    if (const Ref<SortingOverride> sorting = node.GetComponent<SortingOverride>();
        sorting && sorting->IsActiveAndEnabled() && !sorting->IsLocal())
        clip = walk.screen;

    const std::pair<int, int> order{SortingOverride::OrderOf(node), walk.index++};
    if (!context.settling && IsPopupFrame(node)) walk.popups.push_back(&node);
    if (IsCover(node, walk.screen, alpha, context.holed)) walk.covers.push_back(order);
    const bool marked = DrawnOver::Marks(node);

    const Ref<Label> label = node.GetComponent<Label>();
    if (label && label->IsActiveAndEnabled() && alpha * label->DrawColor().a >= kFaint) {
        const std::optional<Rect> box = TextBox(*label);
        const Rect shown = box ? Intersection(*box, clip) : Rect{};
        if (shown.width > 1 && shown.height > 1) {
            const TextLayout& layout = label->GetLayout();
            const ShapedText& shaped = layout.Text();
            std::string text;
            bool missing = false;
            for (int i = 0; i < shaped.Length(); ++i) {
                const char32_t code = shaped.Code(i);
                if (!shaped.Span(i).sprite) text += Utf8(code);
                const ShapedText::Character& character = shaped[i];
                if (!shaped.Span(i).sprite && character.glyphCount > 0 && !u_isUWhiteSpace(UChar32(code)) &&
                    !u_iscntrl(UChar32(code)) && u_charType(UChar32(code)) != U_FORMAT_CHAR &&
                    shaped.GlyphAt(character.firstGlyph).id == 0)
                    missing = true;
            }
            const std::string path = node.Path();
            if (missing) faults.push_back({"missing-glyph", path, fmt::format("{:?}", text)});
            if (LoneLastLetter(layout)) faults.push_back({"lone-letter", path, fmt::format("{:?}", text)});
            if (TornWord(layout)) faults.push_back({"torn-word", path, fmt::format("{:?}", text)});
            if (LoneWord(layout)) faults.push_back({"lone-word", path, fmt::format("{:?}", text)});
            const float size = label->DrawnSize(), least = OnTimerChip(node, text) ? kSmallestTimerText : kSmallestText;
            if (size > 0 && size < least - kSlack && !context.settling)
                faults.push_back({"text-size", path, fmt::format("{:?} is {:.1f}, under {:.0f}", text, size, least)});
            // A text that runs off the screen is cut; one that a mask clips, or that a view which scrolls carries,
            // may be scrolling in.
            if (clip == walk.screen && !context.plane && !Contains(walk.screen, *box))
                faults.push_back({"cut", path, fmt::format("{:?} runs off the screen", text)});
            // A text that has shrunk as far as it may and still does not fit runs out of its own box, over what lies
            // beside it. A side of no length grows to hold the text.
            const Vec2 own = node.Size();
            const Rect bounds = node.CanvasBounds();
            const float over =
                std::max({own.x > 0 ? bounds.x - box->x : 0.f, own.x > 0 ? box->Max().x - bounds.Max().x : 0.f,
                          own.y > 0 ? bounds.y - box->y : 0.f, own.y > 0 ? box->Max().y - bounds.Max().y : 0.f});
            if (over > kOverflowSlack && !context.settling)
                faults.push_back({"overflow", path, fmt::format("{:?} runs {:.0f} out of its box", text, over)});
            walk.elements.push_back(
                {Kind::Text, &node, shown, text, order, 0, marked, context.screen, context.plane, context.settling});
        }
    }
    if (Handles(node)) {
        const Rect box = node.CanvasBounds();
        const Rect shown = Intersection(box, clip);
        if (shown.width > 1 && shown.height > 1)
            walk.elements.push_back(
                {Kind::Tap, &node, shown, "", order, 0, marked, context.screen, context.plane, context.settling});
    } else if (const Ref<Image> picture = node.GetComponent<Image>();
               picture && picture->IsActiveAndEnabled() && alpha * picture->DrawColor().a >= kFaint &&
               !IsCover(node, walk.screen, alpha, context.holed)) {
        const Rect shown = Intersection(node.CanvasBounds(), clip);
        if (shown.width >= kSmallestPicture && shown.height >= kSmallestPicture)
            walk.elements.push_back({Kind::Picture, &node, shown, "", order, 0, marked, context.screen, context.plane,
                                     context.settling, picture->GetSprite().get(), IsChipPlate(node)});
    }

    if (const Ref<RectMask> mask = node.GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled())
        clip = Intersection(clip, mask->CanvasClip());
    if (const Ref<Mask> mask = node.GetComponent<Mask>(); mask && mask->IsActiveAndEnabled()) {
        if (mask->IsInverse())
            context.holed = true;
        else
            clip = Intersection(clip, node.CanvasBounds());
    }
    if (Drags(node)) context.plane = &node;
    const Ref<SortingGroup> group = node.GetComponent<SortingGroup>();
    const bool groups = group && group->IsActiveAndEnabled();
    const Ref<DrawBackwards> backwards = node.GetComponent<DrawBackwards>();
    std::vector<Node*> children(node.Children().begin(), node.Children().end());
    if (backwards && backwards->IsActiveAndEnabled()) std::ranges::reverse(children);
    const size_t first = walk.lifted.size();
    walk.groups += groups;
    for (Node* child : children) Visit(*child, context, walk, faults);
    if (!groups) return;
    std::stable_sort(walk.lifted.begin() + ptrdiff_t(first), walk.lifted.end(),
                     [](const Lifted& a, const Lifted& b) { return a.order < b.order; });
    // What the lifted subtrees lift in turn comes after them.
    for (size_t i = first; i < walk.lifted.size(); ++i) {
        const Lifted next = walk.lifted[i];
        Visit(*next.node, next.context, walk, faults, true);
    }
    walk.lifted.resize(first);
    walk.groups -= 1;
}

std::string Describe(const Element& element) {
    const Rect& box = element.box;
    return fmt::format("{}{} [{:.0f} {:.0f} {:.0f}x{:.0f}]", element.node->Path(),
                       element.text.empty() ? "" : fmt::format(" {:?}", element.text), box.x, box.y, box.width,
                       box.height);
}

/// One lies wholly inside the other: a label on its button, a button on a card that takes taps.
bool Nested(const Element& a, const Element& b) {
    return Contains(a.box, b.box) || Contains(b.box, a.box);
}

/// What scrolls may slide under what stays.
bool Slides(const Element& under, const Element& over) {
    return under.plane && under.plane != over.plane && !over.node->IsUnder(under.plane);
}

bool Related(const Element& a, const Element& b) {
    return a.node == b.node || a.node->IsUnder(b.node) || b.node->IsUnder(a.node);
}

/// Where a tap reaches a control: its graphics and their margins, down to the controls inside it.
std::optional<Rect> HitBox(const Node& node, const Node& control) {
    if (!node.ActiveInHierarchy() || (&node != &control && Handles(node))) return std::nullopt;
    std::optional<Rect> box;
    const auto add = [&](const Rect& rect) {
        box = box ? Rect::FromCorners({std::min(box->x, rect.x), std::min(box->y, rect.y)},
                                      {std::max(box->Max().x, rect.Max().x), std::max(box->Max().y, rect.Max().y)})
                  : rect;
    };
    if (const Ref<Graphic> graphic = node.GetComponent<Graphic>();
        graphic && graphic->IsActiveAndEnabled() && graphic->IsRaycastTarget()) {
        const Rect local = node.LocalRect();
        const Vec2 margin{graphic->HitMargin(), graphic->HitMargin()};
        add(node.ToCanvas().Bounds(Rect::FromCorners(local.Min() - margin, local.Max() + margin)));
    }
    for (const Node* child : node.Children()) {
        if (const std::optional<Rect> inner = HitBox(*child, control)) add(*inner);
    }
    return box;
}

void CheckTaps(const Walk& walk, int top, std::vector<Fault>& faults) {
    for (const Element& element : walk.elements) {
        if (element.kind != Kind::Tap || element.layer != top || element.settling) continue;
        const Rect box = HitBox(*element.node, *element.node).value_or(element.node->CanvasBounds());
        if (std::min(box.width, box.height) < kSmallestTap - kSlack)
            faults.push_back({"tap-size", element.node->Path(),
                              fmt::format("is {:.0f}x{:.0f}, under {:.0f}", box.width, box.height, kSmallestTap)});
    }
}

void CheckOverlaps(const Walk& walk, std::vector<Fault>& faults) {
    const float backdrop = walk.screen.width * walk.screen.height * kBackdrop;
    const auto takesPart = [&](const Element& element) {
        return element.kind == Kind::Text || element.box.width * element.box.height < backdrop;
    };
    // A picture hides a text drawn before it, even one wholly inside it; a control may lie under its own picture.
    const auto hides = [&](const Element& over, const Element& under) {
        if (over.chip && under.chip) return !Nested(over, under);
        if (over.kind != Kind::Picture) return under.kind != Kind::Picture && !Nested(over, under);
        return under.kind == Kind::Text ||
               (under.kind == Kind::Tap && !Nested(over, under) && !over.node->IsUnder(under.node->Parent()));
    };
    const std::vector<Element>& elements = walk.elements;
    for (size_t i = 0; i < elements.size(); ++i) {
        const Element& a = elements[i];
        for (size_t j = i + 1; j < elements.size(); ++j) {
            const Element& b = elements[j];
            if (Related(a, b)) continue;
            const Rect shared = Intersection(a.box, b.box);
            if (shared.width < kOverlap || shared.height < kOverlap) continue;
            const bool same = a.kind == b.kind && a.text == b.text && a.sprite == b.sprite &&
                              a.node->Name() == b.node->Name() && std::abs(a.box.x - b.box.x) < 1 &&
                              std::abs(a.box.y - b.box.y) < 1 && std::abs(a.box.width - b.box.width) < 1 &&
                              std::abs(a.box.height - b.box.height) < 1;
            // A popup may show the top bar again over its dim; the same screen twice is a fault.
            const bool copies = a.layer == b.layer ||
                                (a.screen && b.screen && a.screen != b.screen && a.screen->Name() == b.screen->Name());
            // Icons that fly to one place land on each other on their way.
            const bool large = a.kind != Kind::Picture || std::min(a.box.width, a.box.height) >= kSmallestTap;
            // What is still flying or popping in may pass over its twin on the way.
            const bool resting = !a.settling && !b.settling;
            if (same && copies && large && resting && !a.marked && !b.marked) {
                faults.push_back({"doubled", a.node->Path(), fmt::format("{} and {}", Describe(a), Describe(b))});
            } else if (a.layer == b.layer && takesPart(a) && takesPart(b)) {
                const Element& under = a.order < b.order ? a : b;
                const Element& over = a.order < b.order ? b : a;
                // A picture on its way to its place (a reward that spills out of its box) may pass over others.
                if (!hides(over, under) || over.marked || Slides(under, over) ||
                    (over.kind == Kind::Picture && over.settling))
                    continue;
                faults.push_back(
                    {"overlap", over.node->Path(), fmt::format("{} over {}", Describe(over), Describe(under))});
            }
        }
    }
}

/// Lower-case words of Latin letters, three or more long.
/// A popup has a title on its ribbon, and something to do in its body besides closing it.
void CheckPopups(const Walk& walk, std::vector<Fault>& faults) {
    for (const Node* frame : walk.popups) {
        // The title rides over the frame: on the ribbon of its header, or on one that the popup pins there itself.
        const Node* over = OverOf(*frame);
        const Ref<Node> close = over ? over->Find("close") : nullptr;
        const bool titled = std::ranges::any_of(walk.elements, [&](const Element& element) {
            return element.kind == Kind::Text && over && element.node->IsUnder(over) &&
                   !(close && element.node->IsUnder(close.Get()));
        });
        const bool acts = std::ranges::any_of(walk.elements, [&](const Element& element) {
            return element.kind == Kind::Tap && element.node->IsUnder(frame) && !(over && element.node->IsUnder(over));
        });
        if (!titled) faults.push_back({"popup-title", frame->Path(), "has no title on a ribbon"});
        if (!acts) faults.push_back({"popup-action", frame->Path(), "has nothing to do but close"});
    }
}

std::vector<std::string> LatinWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    const auto flush = [&] {
        if (word.size() >= 3) words.push_back(word);
        word.clear();
    };
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            word += char(c | 0x20);
        } else if (static_cast<unsigned char>(c) >= 0x80 || c == '\'') {
            // A letter of another alphabet makes the word none of English's.
            if (!word.empty()) word = "\x01";
        } else {
            flush();
        }
    }
    flush();
    std::erase_if(words, [](const std::string& w) { return w[0] == '\x01'; });
    return words;
}

/// Whether the text shows level 0 in the language's own short form ("Ур. 0"), with no digit after it.
bool HasLevelZero(std::string_view text) {
    if (!nvLangMng::HasText("LEVEL_SHORT")) return false;
    const std::string zero = nvLangMng::LevelText(0);
    for (size_t at = text.find(zero); at != std::string_view::npos; at = text.find(zero, at + 1)) {
        const size_t end = at + zero.size();
        if (end == text.size() || !std::isdigit(static_cast<unsigned char>(text[end]))) return true;
    }
    return false;
}

std::unordered_set<std::string> WordsOf(const nvLangMng::Table& table) {
    std::unordered_set<std::string> words;
    for (const auto& [key, text] : table) {
        // Tags and placeholders are not words of the language.
        static const std::regex kMarkup(R"(<[^>]*>|\{[^}]*\})");
        for (std::string& word : LatinWords(std::regex_replace(text, kMarkup, " "))) words.insert(std::move(word));
    }
    return words;
}

struct Languages {
    std::string current;
    std::unordered_set<std::string> english, own;
};

const Languages& WordSets() {
    static Languages languages;
    Ref<nvLangMng> manager;
    if (!nvLangMng::TryGet(manager)) return languages;
    const std::string current = manager->GetCurrentLanguage();
    if (current != languages.current) {
        languages.current = current;
        languages.english = WordsOf(manager->PackagedTexts("English"));
        languages.own = current == "English" ? languages.english : WordsOf(manager->PackagedTexts(current));
    }
    return languages;
}

void CheckWords(const Element& element, std::vector<Fault>& faults) {
    // What the player types is the player's own.
    for (const Node* at = element.node; at; at = at->Parent()) {
        if (at->GetComponent<InputField>()) return;
    }
    const std::string& text = element.text;
    const std::string path = element.node->Path();
    const auto fault = [&](std::string_view rule) {
        faults.push_back({std::string(rule), path, fmt::format("{:?}", text)});
    };

    static const std::regex kRaw(R"(\b[A-Z][A-Z0-9]*_[A-Z0-9_]+\b|\b[a-z]+_[a-z0-9_]+\b|\{\d[^}]*\}|#[A-Z][A-Z_]+)");
    if (std::regex_search(text, kRaw)) fault("raw-text");
    // A long run of digits with a letter after it is an id ("CSID: 6960000D"), not an amount of time.
    static const std::regex kUnit(R"((?:^|[^\w])\d{1,6}\s?[smhdSMHD](?=[\s,.:;!?)/]|$))");
    if (std::regex_search(text, kUnit)) fault("unit-letter");
    static const std::regex kGauge(R"(^\s*(\d+)\s*/\s*(\d+)\s*$)");
    if (std::smatch match; std::regex_match(text, match, kGauge) && std::stol(match[1]) > std::stol(match[2]))
        fault("gauge-over");
    static const std::regex kLevelZero(R"(\bLv\.?\s*0\b)");
    if (std::regex_search(text, kLevelZero) || HasLevelZero(text)) fault("level-zero");

    const Languages& languages = WordSets();
    if (languages.current.empty() || languages.current == "English") return;
    // A short word counts when it is all that the text says, as on a badge ("NEW"): within a sentence, three
    // letters may well be the language's own.
    static const std::regex kOneShortWord(R"(^\s*[A-Za-z]{3}[!.?]?\s*$)");
    const bool alone = std::regex_match(text, kOneShortWord);
    std::vector<std::string> english;
    for (const std::string& word : LatinWords(text)) {
        if ((word.size() >= 4 || alone) && languages.english.contains(word) && !languages.own.contains(word))
            english.push_back(word);
    }
    if (!english.empty())
        faults.push_back({"english", path, fmt::format("{:?} has {}", text, fmt::join(english, ", "))});
}

}  // namespace

std::string Fault::ToString() const {
    return fmt::format("{} {} {}", rule, path, detail);
}

std::vector<Fault> Check() {
    const Stage& stage = Stage::Current();
    Walk walk;
    walk.screen = Rect::FromCorners(-stage.CanvasSize() / 2, stage.CanvasSize() / 2);
    std::vector<Fault> faults;
    Visit(*stage.Root(), {.clip = walk.screen}, walk, faults);

    std::ranges::sort(walk.covers);
    std::ranges::stable_sort(walk.elements, {}, &Element::order);
    for (Element& element : walk.elements) {
        element.layer = int(std::ranges::upper_bound(walk.covers, element.order) - walk.covers.begin());
        if (element.kind == Kind::Text) CheckWords(element, faults);
    }
    CheckTaps(walk, int(walk.covers.size()), faults);
    CheckOverlaps(walk, faults);
    CheckPopups(walk, faults);
    return faults;
}

}  // namespace LookRules

DRIVER_COMMAND(CheckLook, "check-look") {
    const std::vector<LookRules::Fault> faults = LookRules::Check();
    if (faults.empty()) return;
    std::string text;
    for (const LookRules::Fault& fault : faults) text += "\n  " + fault.ToString();
    throw DriverError(fmt::format("the screen breaks {} rules:{}", faults.size(), text));
}
