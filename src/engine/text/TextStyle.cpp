#include "engine/text/TextStyle.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <pugixml.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/scene/Schema.h"
#include "engine/text/FontAsset.h"

namespace {

using Styles = std::map<std::string, TextStyle, std::less<>>;

class NoScreen final : public FieldContext {
public:
    Component& Owner() const override { throw std::invalid_argument("a style belongs to no component"); }
    std::vector<Node*> Resolve(std::string_view) const override { return {}; }
};

void SetProperty(TextStyle& style, std::string_view name, std::string_view value, const Styles& earlier) {
    if (name == "like") {
        const auto like = earlier.find(value);
        if (like == earlier.end()) ThrowBadField(value, "an earlier style");
        style = like->second;
        return;
    }
    if (name == "color") return ParseField(style.color, value);

    const FieldDescription* field = schema_detail::DescriptionOf<TextStyle>().FindField(name);
    if (!field) ThrowBadField(name, "a property of a text style");
    void* target = reinterpret_cast<char*>(&style) + field->offset;
    if (field->names.empty()) return field->access->parse(target, value, NoScreen());

    const auto choice = std::ranges::find(field->names, value);
    if (choice == field->names.end()) ThrowBadField(value, "an alignment");
    const int index = static_cast<int>(choice - field->names.begin());
    std::memcpy(target, &index, sizeof index);
}

Styles Load() {
    const auto file = Paths::Content() / "config" / "text-styles.xml";
    pugi::xml_document document;
    if (const auto result = document.load_file(file.c_str()); !result) {
        Log::Error("{}: {}", file.string(), result.description());
    }
    Styles styles;
    for (const pugi::xml_node element : document.document_element().children()) {
        TextStyle style;
        try {
            for (const pugi::xml_attribute property : element.attributes()) {
                SetProperty(style, property.name(), property.value(), styles);
            }
        } catch (const std::invalid_argument& fault) {
            Log::Error("{}: style {}: {}", file.string(), element.name(), fault.what());
        }
        styles[element.name()] = style;
    }
    return styles;
}

}  // namespace

const TextStyle* TextStyle::Named(std::string_view name) {
    static const Styles styles = Load();
    const auto found = styles.find(name);
    return found == styles.end() ? nullptr : &found->second;
}

void TextStyle::Describe(Schema<TextStyle>& schema) {
    schema.Field("font", &TextStyle::font)
        .Field("fontSize", &TextStyle::size)
        .Field("autoSize", &TextStyle::autoSize)
        .Field("minSize", &TextStyle::minSize)
        .Field("wrap", &TextStyle::wrap)
        .Field("richText", &TextStyle::richText)
        .Field("align", &TextStyle::align, {"left", "center", "right"})
        .Field("valign", &TextStyle::valign, {"top", "middle", "bottom"})
        .Field("lineSpacing", &TextStyle::lineSpacing)
        .Field("letterSpacing", &TextStyle::letterSpacing)
        .Field("gradientTop", &TextStyle::gradientTop)
        .Field("gradientBottom", &TextStyle::gradientBottom)
        .Field("outlineColor", &TextStyle::outlineColor)
        .Field("outlineWidth", &TextStyle::outlineWidth)
        .Field("shadowColor", &TextStyle::shadowColor)
        .Field("shadowOffset", &TextStyle::shadowOffset);
}
