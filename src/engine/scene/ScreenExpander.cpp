#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/scene/Schema.h"
#include "engine/scene/ScreenLibrary.h"

namespace {

using Attribute = ScreenElement::Attribute;
using Elements = std::vector<ScreenElement>;

constexpr int kMostRepeats = 10000;

bool HasField(const ComponentType* type, std::string_view name) {
    return type && (type->Own().FindField(name) || HasField(type->Base(), name));
}

bool IsYes(std::string_view value) {
    return !value.empty() && value != "false" && value != "0";
}

/// Decides whether an element is a node of its own. For a component that usually joins a node, its own fields win
/// over the node attributes of the same names.
void Classify(ScreenElement& element, bool isRoot) {
    const ComponentType* type = ComponentType::Find(element.tag);
    if (IsYes(element.Value("attach")) || !type) {
        element.makesNode = element.tag == "Node";
        return;
    }
    element.makesNode = isRoot || type->MakesNode() || !element.ids.empty() ||
                        std::ranges::any_of(element.children, &ScreenElement::makesNode);
    if (type->MakesNode()) return;
    for (Attribute& attribute : element.attributes) {
        if (!IsNodeAttribute(attribute.name)) continue;
        if (HasField(type, attribute.name)) {
            attribute.name.insert(0, "field.");
        } else {
            element.makesNode = true;
        }
    }
}

class Expander {
public:
    std::optional<ScreenElement> ExpandFile(const ScreenLibrary::File& file) {
        return ExpandRoot(file.root, {.file = &file, .scope = m_scopes++});
    }

private:
    struct Context {
        const ScreenLibrary::File* file = nullptr;
        int scope = 0;
        std::vector<Attribute> parameters;  // The innermost last.
        Elements* slotted = nullptr;        // What the template's user gave it and no slot has taken yet.
        ScreenElement* use = nullptr;       // That user, and the root of the template that it uses.
        const ScreenElement* root = nullptr;
    };

    std::optional<ScreenElement> ExpandRoot(const ScreenElement& source, const Context& context) {
        Elements made;
        Expand(source, context, made);
        if (made.size() != 1) return std::nullopt;
        Classify(made[0], true);
        return std::move(made[0]);
    }

    void Expand(const ScreenElement& source, const Context& context, Elements& out) {
        ScreenElement element{.tag = source.tag, .place = source.place};
        for (const Attribute& attribute : source.attributes) {
            if (auto filled = Substitute(attribute, context)) element.attributes.push_back(std::move(*filled));
        }
        const auto wanted = element.Take("if"), unwanted = element.Take("unless");
        if (source.Find("if") && !(wanted && IsYes(wanted->value))) return;
        if (unwanted && IsYes(unwanted->value)) return;

        if (element.tag == "Repeat") return Repeat(source, element, context, out);
        if (element.tag == "Slot") return FillSlot(source, element.Value("name"), context, out);

        if (auto id = element.Take("id")) element.ids.push_back({id->scope, std::move(id->value)});
        for (const ScreenElement& child : source.children) Expand(child, context, element.children);

        ScreenLibrary& library = ScreenLibrary::Get();
        const auto [pattern, kit] = library.FindTemplate(element.tag, *context.file);
        if (element.tag == "Include") {
            const std::string name = element.Take("screen").value_or(Attribute{}).value;
            const ScreenLibrary::File* file = library.FindScreen(name);
            if (!file) return element.Fail(fmt::format("there is no screen \"{}\"", name));
            Use(std::move(element), name, file->root, {.file = file}, out);
        } else if (pattern && !(IsOpen(pattern->children[0]) && ComponentType::Find(element.tag))) {
            if (&source == context.root) Forward(*context.use, element);
            Context inner{.file = kit};
            for (const Attribute& parameter : pattern->attributes) {
                inner.parameters.push_back(
                    element.Take(parameter.name).value_or(Attribute{parameter.name, parameter.value, m_scopes}));
            }
            Use(std::move(element), source.tag, pattern->children[0], std::move(inner), out);
        } else {
            Classify(element, false);
            out.push_back(std::move(element));
        }
    }

    /// A template whose root is another template hands on what it has no parameter or slot for.
    static void Forward(ScreenElement& use, ScreenElement& root) {
        const auto name = use.Take("name");
        for (Attribute& attribute : std::exchange(use.attributes, {})) root.Set(std::move(attribute));
        for (ScreenElement& child : std::exchange(use.children, {})) root.children.push_back(std::move(child));
        if (name) use.Set(*name);
    }

    /// Nothing for an attribute that is only an empty parameter. Braces that name no parameter stay as they are.
    static std::optional<Attribute> Substitute(const Attribute& source, const Context& context) {
        Attribute result{source.name, source.value, context.scope};
        for (size_t open = 0; (open = result.value.find('{', open)) != std::string::npos;) {
            const size_t close = result.value.find('}', open);
            if (close == std::string::npos) break;
            const auto name = std::string_view(result.value).substr(open + 1, close - open - 1);
            const auto parameter =
                std::ranges::find(context.parameters.rbegin(), context.parameters.rend(), name, &Attribute::name);
            if (parameter == context.parameters.rend()) {
                ++open;
                continue;
            }
            if (parameter->value.empty() && name.size() + 2 == source.value.size()) return std::nullopt;
            if (open == 0 && parameter->value.starts_with('@')) result.scope = parameter->scope;
            result.value.replace(open, close - open + 1, parameter->value);
            open += parameter->value.size();
        }
        return result;
    }

    void Repeat(const ScreenElement& source, const ScreenElement& repeat, const Context& context, Elements& out) {
        const std::vector<std::string_view> items = SplitField(repeat.Value("each"), ",");
        int count = static_cast<int>(items.size());
        if (const std::string_view text = repeat.Value("count"); !text.empty()) {
            const auto parsed = std::from_chars(text.data(), text.data() + text.size(), count);
            if (parsed.ec != std::errc{} || count > kMostRepeats)
                return repeat.Fail("count is not a small whole number");
        }
        for (int i = 0; i < count; ++i) {
            Context inner = context;
            inner.parameters.push_back({"i", std::to_string(i)});
            inner.parameters.push_back({"n", std::to_string(i + 1)});
            if (i < std::ssize(items)) inner.parameters.push_back({"item", std::string(items[i]), context.scope});
            for (const ScreenElement& child : source.children) Expand(child, inner, out);
        }
    }

    /// A slot that gets nothing shows its own children.
    void FillSlot(const ScreenElement& slot, std::string_view name, const Context& context, Elements& out) {
        const size_t before = out.size();
        for (ScreenElement& given : context.slotted ? std::exchange(*context.slotted, {}) : Elements{}) {
            const bool fits = (given.makesNode || given.Find("slot")) && given.Value("slot") == name;
            if (fits) given.Take("slot");
            (fits ? out : *context.slotted).push_back(std::move(given));
        }
        if (out.size() > before) return;
        for (const ScreenElement& child : slot.children) Expand(child, context, out);
    }

    /// Expands a template or an included screen in a scope of its own, and lays what its user wrote over its root.
    void Use(ScreenElement use, std::string_view name, const ScreenElement& pattern, Context inner, Elements& out) {
        if (IsOpen(pattern)) return use.Fail(fmt::format("{} contains itself", name));
        inner.scope = m_scopes++;
        inner.slotted = &use.children;
        inner.use = &use;
        inner.root = &pattern;
        m_open.push_back(&pattern);
        std::optional<ScreenElement> root = ExpandRoot(pattern, inner);
        m_open.pop_back();
        if (!root) return;

        if (!use.ids.empty() && !use.Find("name")) use.Set({"name", use.ids[0].name});
        if (!pattern.Find("name")) root->Set({"name", std::string(name)});
        for (Attribute& attribute : use.attributes) root->Set(std::move(attribute));
        std::ranges::move(use.ids, std::back_inserter(root->ids));
        std::ranges::move(use.children, std::back_inserter(root->children));
        root->innerScopes.insert(root->innerScopes.begin(), inner.scope);
        root->place = fmt::format("{} (from {})", use.place, root->place);
        Classify(*root, true);
        out.push_back(std::move(*root));
    }

    bool IsOpen(const ScreenElement& pattern) const { return std::ranges::find(m_open, &pattern) != m_open.end(); }

    int m_scopes = 0;
    std::vector<const ScreenElement*> m_open;
};

}  // namespace

bool IsNodeAttribute(std::string_view name) {
    static constexpr std::string_view kNames[] = {"name", "active", "anchor", "pivot",    "pos",
                                                  "size", "margin", "scale",  "rotation", "turn"};
    return std::ranges::find(kNames, name) != std::end(kNames);
}

std::optional<ScreenElement> ExpandScreen(const ScreenLibrary::File& file) {
    return Expander().ExpandFile(file);
}
