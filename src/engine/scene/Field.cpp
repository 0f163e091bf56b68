#include "engine/scene/Field.h"

#include <charconv>

#include "engine/scene/Component.h"
#include "engine/scene/ScreenLibrary.h"
#include "engine/scene/Screens.h"

namespace {

constexpr std::string_view kSpaces = " \t\r\n";

template <class Number>
void ParseNumber(Number& value, std::string_view text, std::string_view expected) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        ThrowBadField(text, expected);
}

std::vector<float> Numbers(std::string_view text) {
    std::vector<float> numbers;
    for (const std::string_view item : SplitField(text, kSpaces)) ParseField(numbers.emplace_back(), item);
    return numbers;
}

Component* WithHandler(const Node& node, std::string_view handler) {
    for (Component* component : node.Components()) {
        if (component->GetComponentType().FindHandler(handler)) return component;
    }
    return nullptr;
}

}  // namespace

void ThrowBadField(std::string_view text, std::string_view expected) {
    throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, expected));
}

std::vector<std::string_view> SplitField(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> items;
    while (!text.empty()) {
        const std::string_view item = text.substr(0, text.find_first_of(separators));
        text.remove_prefix(std::min(item.size() + 1, text.size()));
        const size_t first = item.find_first_not_of(kSpaces);
        if (first != item.npos) items.push_back(item.substr(first, item.find_last_not_of(kSpaces) - first + 1));
    }
    return items;
}

void ParseField(bool& value, std::string_view text) {
    if (text != "true" && text != "false") ThrowBadField(text, "true or false");
    value = text == "true";
}

void ParseField(int& value, std::string_view text) {
    ParseNumber(value, text, "a whole number");
}

void ParseField(int64_t& value, std::string_view text) {
    ParseNumber(value, text, "a whole number");
}

void ParseField(float& value, std::string_view text) {
    ParseNumber(value, text, "a number");
}

void ParseField(double& value, std::string_view text) {
    ParseNumber(value, text, "a number");
}

void ParseField(std::string& value, std::string_view text) {
    value = text;
}

void ParseField(Vec2& value, std::string_view text) {
    const std::vector<float> numbers = Numbers(text);
    if (numbers.size() != 1 && numbers.size() != 2) ThrowBadField(text, "one or two numbers");
    value = {numbers.front(), numbers.back()};
}

void ParseField(Rect& value, std::string_view text) {
    const std::vector<float> numbers = Numbers(text);
    if (numbers.size() != 4) ThrowBadField(text, "four numbers");
    value = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

void ParseField(Insets& value, std::string_view text) {
    const std::vector<float> numbers = Numbers(text);
    const size_t count = numbers.size();
    if (count != 1 && count != 2 && count != 4) ThrowBadField(text, "one, two or four numbers");
    value = {numbers[0], numbers[1 % count], numbers[2 % count], numbers[3 % count]};
}

void ParseField(Color& value, std::string_view text) {
    const auto items = SplitField(text, kSpaces);
    if (items.size() != 1 && items.size() != 2) ThrowBadField(text, "a colour");
    std::optional<Color> color = items[0].starts_with('#') ? std::nullopt : ScreenLibrary::Get().FindColor(items[0]);
    if (!color) color = Color::Parse(items[0]);
    if (!color) ThrowBadField(text, "a colour");
    value = *color;
    if (items.size() == 2) ParseField(value.a, items[1]);
}

void Binding::Invoke(const std::any& value) const {
    if (target) target->GetComponentType().Call(*target, handler, argument.has_value() ? argument : value);
}

void FieldType<Binding>::Parse(Binding& value, std::string_view text, const FieldContext& context) {
    value = {};
    const size_t open = text.find('(');
    std::string_view name = text.substr(0, open);
    if (name.starts_with('@')) {
        const size_t dot = name.rfind('.');
        if (dot == name.npos) ThrowBadField(text, "of the form @id.Handler");
        value.target = WithHandler(*context.Resolve(name.substr(0, dot)).front(), name.substr(dot + 1));
        name.remove_prefix(dot + 1);
    } else {
        for (const Node* node = context.Owner().GetNode(); node && !value.target; node = node->Parent()) {
            value.target = WithHandler(*node, name);
        }
    }
    if (!value.target) ThrowBadField(name, "a known handler");
    value.handler = name;

    if (open == text.npos) return;
    const auto parse = value.target->GetComponentType().FindHandler(name)->parse;
    if (!parse || !text.ends_with(')')) ThrowBadField(text, "a call with the argument that the handler takes");
    value.argument = parse(text.substr(open + 1, text.size() - open - 2), context);
}

void FieldType<Binding>::Remap(Binding& value, const CloneMap& map) {
    RemapField(value.target, map);
}

Ref<Node> Prefab::Instantiate(Node* parent) const {
    return Screens::Instantiate(name, parent);
}

void FieldType<Prefab>::Parse(Prefab& value, std::string_view text, const FieldContext&) {
    if (!Screens::Exists(text)) ThrowBadField(text, "the name of a screen file");
    value.name = text;
}
