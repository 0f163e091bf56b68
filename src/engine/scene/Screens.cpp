#include "engine/scene/Screens.h"

#include <algorithm>
#include <cstring>

#include "engine/scene/NodeBuilder.h"
#include "engine/scene/ScreenLibrary.h"

namespace {

using Attribute = ScreenElement::Attribute;

struct Anchor {
    std::string_view name;
    Vec2 min, max;
};

constexpr Anchor kAnchors[] = {
    {"center", {.5f, .5f}, {.5f, .5f}}, {"top", {.5f, 1}, {.5f, 1}},     {"bottom", {.5f, 0}, {.5f, 0}},
    {"left", {0, .5f}, {0, .5f}},       {"right", {1, .5f}, {1, .5f}},   {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},      {"bottom-left", {0, 0}, {0, 0}}, {"bottom-right", {1, 0}, {1, 0}},
    {"fill", {0, 0}, {1, 1}},           {"fill-x", {0, .5f}, {1, .5f}},  {"fill-y", {.5f, 0}, {.5f, 1}},
    {"fill-top", {0, 1}, {1, 1}},       {"fill-bottom", {0, 0}, {1, 0}}, {"fill-left", {0, 0}, {0, 1}},
    {"fill-right", {1, 0}, {1, 1}},
};

/// An anchor that was given by numbers has no name.
Anchor ParseAnchor(std::string_view text) {
    if (const Anchor* named = std::ranges::find(kAnchors, text, &Anchor::name); named != std::end(kAnchors))
        return *named;
    Insets numbers;
    ParseField(numbers, text);
    return {{}, {numbers.left, numbers.bottom}, {numbers.right, numbers.top}};
}

template <class T>
T Read(const ScreenElement& element, std::string_view name, T value) {
    if (const Attribute* attribute = element.Find(name)) ParseField(value, attribute->value);
    return value;
}

void Place(Node& node, const ScreenElement& element) {
    const Anchor anchor = element.Find("anchor") ? ParseAnchor(element.Value("anchor")) : kAnchors[0];
    Vec2 pivot = anchor.name.empty() ? Vec2{.5f, .5f} : (anchor.min + anchor.max) / 2;
    if (element.Find("pivot")) pivot = ParseAnchor(element.Value("pivot")).min;

    const bool stretched[] = {anchor.min.x != anchor.max.x, anchor.min.y != anchor.max.y};
    Vec2 size = Read(element, "size", Vec2{stretched[0] ? 0.f : 100.f, stretched[1] ? 0.f : 100.f});
    Vec2 position = Read(element, "pos", Vec2{});
    const Insets margin = Read(element, "margin", Insets{});
    const Vec2 low{margin.left, margin.bottom}, high{margin.right, margin.top};
    for (const int axis : {0, 1}) {
        node.SetAutoSize(axis, !stretched[axis] && (!element.Find("size") || size[axis] == 0));
        if (!stretched[axis]) continue;
        size[axis] -= low[axis] + high[axis];
        position[axis] += low[axis] * (1 - pivot[axis]) - high[axis] * pivot[axis];
    }

    node.SetAnchors(anchor.min, anchor.max);
    node.SetPivot(pivot);
    node.SetSizeDelta(size);
    node.SetAnchoredPosition(position);
    node.SetScale(Read(element, "scale", Vec2{1, 1}));
    node.SetRotation(Read(element, "rotation", 0.f));
    node.SetTurn(Read(element, "turn", Vec2{}));
    NodeBuilder::SetFlag(node, Read(element, "active", true));
}

/// Runs one step of loading; a bad value is logged at its element.
template <class Step>
void Checked(const ScreenElement& element, std::string_view what, Step step) {
    try {
        step();
    } catch (const std::exception& fault) {
        element.Fail(fmt::format("{}: {}", what, fault.what()));
    }
}

/// Builds the nodes and components of an expanded screen, and then sets their fields, so that a reference may point
/// forwards.
class Loader final : FieldContext {
public:
    Node& Load(const ScreenElement& root, Node* parent) {
        Node& node = AddNode(root, parent);
        for (const auto& [element, component] : m_components) {
            m_owner = component;
            std::vector<Part> parts;
            for (const ComponentType* type = &component->GetComponentType(); type; type = type->Base()) {
                parts.push_back({&type->Own(), type->registration.self(component)});
            }
            SetFields(*element, parts);
        }
        return node;
    }

private:
    struct Named {
        const ScreenElement* element;
        Node* node;
    };
    /// The fields of one class of an object, and where that class lies in it.
    struct Part {
        const TypeDescription* description;
        void* object;
    };
    struct FoundField {
        const FieldDescription* description = nullptr;
        void* value = nullptr;
    };

    Node& AddNode(const ScreenElement& element, Node* parent) {
        std::string name(element.Value("name"));
        if (name.empty()) name = element.ids.empty() ? element.tag : element.ids.back().name;
        Node& node = NodeBuilder::AddNode(std::move(name), parent);
        Checked(element, "placement", [&] { Place(node, element); });
        Join(element, node);
        return node;
    }

    void Join(const ScreenElement& element, Node& node) {
        for (const auto& id : element.ids) m_ids[{id.scope, id.name}].push_back({&element, &node});

        const ComponentType* type = ComponentType::Find(element.tag);
        if (type && type->registration.create) {
            Component* component = type->registration.create();
            NodeBuilder::AddComponent(node, component);
            Checked(element, "enabled", [&] { NodeBuilder::SetFlag(*component, Read(element, "enabled", true)); });
            m_components.emplace_back(&element, component);
        } else if (element.tag == "Node") {
            SetFields(element, {});
        } else {
            return element.Fail("no component or template has this name");
        }

        for (const ScreenElement& child : element.children) {
            if (IsRecordOf(type, child)) continue;
            if (child.makesNode) {
                AddNode(child, &node);
            } else {
                Join(child, node);
            }
        }
    }

    static bool IsRecordOf(const ComponentType* type, const ScreenElement& child) {
        if (!type) return false;
        const FieldDescription* field = type->Own().FindField(child.tag);
        return field ? field->access->record != nullptr : IsRecordOf(type->Base(), child);
    }

    static FoundField FindField(const std::vector<Part>& parts, std::string_view name) {
        for (const Part& part : parts) {
            if (const FieldDescription* field = part.description->FindField(name)) {
                return {field, static_cast<char*>(part.object) + field->offset};
            }
        }
        return {};
    }

    void SetFields(const ScreenElement& element, const std::vector<Part>& parts, bool isRecord = false) {
        std::vector<std::string_view> given;
        // A style is what the other attributes refine, wherever it was written.
        std::vector<std::reference_wrapper<const Attribute>> attributes;
        for (const Attribute& attribute : element.attributes) {
            attributes.insert(attribute.name == "style" ? attributes.begin() : attributes.end(), attribute);
        }
        for (const Attribute& attribute : attributes) {
            std::string_view name = attribute.name;
            if (!isRecord && (name == "attach" || name == "enabled" || name == "slot")) continue;
            if (!isRecord && IsNodeAttribute(name) && (element.makesNode || !FindField(parts, name).value)) continue;
            if (name.starts_with("field.")) name.remove_prefix(6);
            given.push_back(name);
            m_scope = attribute.scope;
            Checked(element, name, [&] { SetField(FindField(parts, name), attribute.value); });
        }
        for (const ScreenElement& child : element.children) {
            const FoundField field = FindField(parts, child.tag);
            if (field.value && field.description->access->record) {
                const FieldAccess& access = *field.description->access;
                SetFields(child, {{&access.record(), access.addRecord(field.value)}}, true);
            } else if (isRecord) {
                child.Fail("the record has no such field");
            }
        }
        for (const Part& part : parts) {
            for (const FieldDescription& field : part.description->fields) {
                if (!field.required || std::ranges::find(given, field.name) != given.end()) continue;
                element.Fail(fmt::format("{} is not bound", field.name));
            }
        }
    }

    void SetField(FoundField field, std::string_view text) const {
        if (!field.value || !field.description->access->parse) throw std::invalid_argument("there is no such field");
        const auto& names = field.description->names;
        if (names.empty()) return field.description->access->parse(field.value, text, *this);

        const auto name = std::ranges::find(names, text);
        if (name == names.end()) ThrowBadField(text, fmt::format("one of {}", fmt::join(names, ", ")));
        const int index = static_cast<int>(name - names.begin());
        std::memcpy(field.value, &index, sizeof index);
    }

    Component& Owner() const override { return *m_owner; }

    std::vector<Node*> Resolve(std::string_view reference) const override {
        if (reference == "@self") return {m_owner->GetNode()};
        if (!reference.starts_with('@')) ThrowBadField(reference, "a reference, which starts with @");
        std::vector<Node*> nodes;
        Collect(reference.substr(1), m_scope, nodes);
        if (nodes.empty()) ThrowBadField(reference, "a known id");
        return nodes;
    }

    void Collect(std::string_view path, int scope, std::vector<Node*>& nodes) const {
        const size_t dot = path.find('.');
        const auto found = m_ids.find({scope, path.substr(0, dot)});
        if (found == m_ids.end()) return;
        for (const Named& named : found->second) {
            if (dot == path.npos) {
                nodes.push_back(named.node);
                continue;
            }
            const size_t before = nodes.size();
            for (const int inner : named.element->innerScopes) {
                if (inner > scope && nodes.size() == before) Collect(path.substr(dot + 1), inner, nodes);
            }
        }
    }

    std::map<std::pair<int, std::string_view>, std::vector<Named>> m_ids;
    std::vector<std::pair<const ScreenElement*, Component*>> m_components;
    Component* m_owner = nullptr;
    int m_scope = 0;
};

/// The expanded file is kept for the next build of it, unless `once`: a screen built once and kept, whose expansion
/// would only hold memory (one already kept stays).
Node* Build(ScreenLibrary::File& file, Node* parent, bool once = false) {
    const bool kept = file.expanded.has_value();
    if (!kept) file.expanded = ExpandScreen(file);
    Node* root = file.expanded ? &Loader().Load(*file.expanded, parent) : nullptr;
    if (once && !kept) file.expanded.reset();
    return root;
}

Node* Build(std::string_view name, Node* parent, bool once = false) {
    ScreenLibrary::File* file = ScreenLibrary::Get().FindScreen(name);
    if (!file) {
        Log::Error("There is no screen file \"{}\"", name);
        return nullptr;
    }
    Node* root = Build(*file, parent, once);
    if (root && !file->root.Find("name")) root->SetName(std::string(name));
    return root;
}

}  // namespace

bool Screens::Exists(std::string_view name) {
    return ScreenLibrary::Get().FindScreen(name) != nullptr;
}

std::vector<std::string> Screens::Names(std::string_view folder) {
    std::vector<std::string> names;
    for (const auto& [name, file] : ScreenLibrary::Get().Screens()) {
        if (folder.empty() || file.path.starts_with(std::string(folder) + "/")) names.push_back(name);
    }
    return names;
}

Ref<Node> Screens::Instantiate(std::string_view name, Node* parent) {
    Node* root = Build(name, parent);
    return root ? NodeBuilder::Wake(*root) : nullptr;
}

Ref<Node> Screens::InstantiateInactive(std::string_view name, Node* parent) {
    Node* root = Build(name, parent);
    if (root) NodeBuilder::SetFlag(*root, false);
    return root;
}

Ref<Node> Screens::InstantiateOnce(std::string_view name, Node* parent) {
    Node* root = Build(name, parent, true);
    if (root) NodeBuilder::SetFlag(*root, false);
    return root;
}

Ref<Node> Screens::InstantiateText(std::string_view xml, Node* parent) {
    std::optional<ScreenLibrary::File> file = ScreenLibrary::Parse("text", xml);
    Node* root = file ? Build(*file, parent) : nullptr;
    return root ? NodeBuilder::Wake(*root) : nullptr;
}
