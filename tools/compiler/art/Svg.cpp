#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <sstream>

#include "Catalogue.h"
#include "Emoji.h"

namespace content {
namespace {

constexpr const char* SharedStyle =
    ".ink{stroke:$ink;stroke-width:3;stroke-linejoin:round;stroke-linecap:round}"
    ".thin{stroke:$ink;stroke-width:2;stroke-linejoin:round;stroke-linecap:round}"
    ".flat{stroke:none}.line{fill:none}"
    ".shine{fill:none;stroke:#fff;stroke-opacity:.6;stroke-width:3;stroke-linecap:round}"
    ".gloss{stroke:none;fill:#fff;fill-opacity:.35}.shade{stroke:none;fill:#4a2016;fill-opacity:.16}"
    "text{font-family:Quicksand;font-weight:bold}";

void Set(pugi::xml_node node, const char* attribute, const std::string& value) {
    node.remove_attribute(attribute);
    node.append_attribute(attribute) = value.c_str();
}

/// Makes a whole document of a symbol, with just those definitions of its sheet that it reaches: a definition
/// may then use colours that only its own users define.
class SymbolDocument {
public:
    SymbolDocument(const SpriteSource& sprite, const Palette& colors, pugi::xml_node svg)
        : palette(colors), sheet(sprite.file->Root()) {
        for (const pugi::xml_node style : sheet.children("style")) svg.append_copy(style);
        defs = svg.append_child("defs");
        for (const pugi::xml_node shared : sheet.children("defs"))
            for (const pugi::xml_node style : shared.children("style")) svg.append_copy(style);
        for (const pugi::xml_node style : svg.children("style")) BorrowUrls(style.child_value());
        for (const pugi::xml_node symbol : sprite.lineage) Borrow(AsGroup(svg.append_copy(symbol)));
        if (const auto box = sprite.Setting("viewBox"); !box.empty()) Set(svg, "viewBox", std::string(box));

        // What a copy adds is drawn in the manner of the symbol that it copies.
        for (pugi::xml_node group : svg.children("g"))
            if (!group.attribute("class")) Set(group, "class", std::string(sprite.Setting("class")));
    }

private:
    static pugi::xml_node AsGroup(pugi::xml_node node) {
        if (node.name() != std::string_view("symbol")) return node;
        node.set_name("g");
        node.remove_attribute("href");
        return node;
    }

    void Borrow(pugi::xml_node node) {
        for (const pugi::xml_attribute attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (name.starts_with("data-")) continue;
            const std::string value = palette.Apply(attribute.value());
            if (name.ends_with("href") && value.starts_with('#')) BorrowId(value.substr(1));
            BorrowUrls(value);
        }
        for (const pugi::xml_node child : node.children()) Borrow(child);
    }

    void BorrowUrls(std::string_view text) {
        for (std::size_t at = 0; (at = text.find("url(#", at)) != text.npos;) {
            at += 5;
            BorrowId(std::string(text.substr(at, text.find(')', at) - at)));
        }
    }

    void BorrowId(const std::string& id) {
        const auto hasId = [&](pugi::xml_node node) { return id == node.attribute("id").value(); };
        if (defs.root().find_node(hasId)) return;
        const pugi::xml_node found = sheet.find_node(hasId);
        if (!found) throw std::invalid_argument(fmt::format("nothing in this file has the id \"{}\"", id));
        Borrow(AsGroup(defs.append_copy(found)));
    }

    const Palette& palette;
    pugi::xml_node sheet, defs;
};

std::string DataUrl(const Picture& picture) {
    const std::string png = picture.ToBitmap().ToPng();
    const std::unique_ptr<gchar, void (*)(gpointer)> encoded(
        g_base64_encode(reinterpret_cast<const guchar*>(png.data()), png.size()), g_free);
    return std::string("data:image/png;base64,") + encoded.get();
}

/// Fills in colours, and the pictures behind "emoji:" and "sprite:" links.
void Resolve(pugi::xml_node node, const Palette& palette, const Catalogue& catalogue) {
    if (std::string_view(node.value()).find('$') != std::string_view::npos)
        node.set_value(palette.Apply(node.value()).c_str());
    for (pugi::xml_attribute attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        if (name.starts_with("data-")) continue;
        std::string value = palette.Apply(attribute.value());
        if (name.ends_with("href") && value.starts_with("emoji:")) value = DataUrl(Emoji(value.substr(6)));
        if (name.ends_with("href") && value.starts_with("sprite:")) {
            const SpriteSource& borrowed = catalogue.Find(value.substr(7));
            value = DataUrl(catalogue.Draw(borrowed, borrowed.pixelsPerUnit));
        }
        attribute = value.c_str();
    }
    for (const pugi::xml_node child : node.children()) Resolve(child, palette, catalogue);
}

void Render(const std::string& text, const Picture& target) {
    GError* error = nullptr;
    if (RsvgHandle* handle =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error)) {
        const RsvgRectangle viewport = {0, 0, static_cast<double>(target.Width()),
                                        static_cast<double>(target.Height())};
        rsvg_handle_render_document(handle, Canvas(target), &viewport, &error);
        g_object_unref(handle);
    }
    if (!error) return;
    const std::string message = error->message;
    g_error_free(error);
    throw std::invalid_argument(message);
}

}  // namespace

void DrawSvg(const Catalogue& catalogue, const SpriteSource& sprite, const Picture& target) {
    Palette palette;
    palette.Define(sprite.file->Root().attribute("data-colors").value());
    for (const pugi::xml_node symbol : sprite.lineage) palette.Define(symbol.attribute("data-colors").value());
    palette.Define(sprite.variantColors);

    pugi::xml_document document;
    pugi::xml_node svg = sprite.lineage.empty() ? document.append_copy(sprite.node) : document.append_child("svg");
    if (!sprite.lineage.empty()) SymbolDocument(sprite, palette, svg);
    svg.prepend_child("style").text() = SharedStyle;
    if (!svg.attribute("viewBox")) Set(svg, "viewBox", fmt::format("0 0 {} {}", sprite.width, sprite.height));
    Set(svg, "xmlns", "http://www.w3.org/2000/svg");
    Set(svg, "xmlns:xlink", "http://www.w3.org/1999/xlink");
    // Exactly the picture's size, so that rounding leaves no half-covered edge on a sliced or tiled sprite.
    Set(svg, "width", std::to_string(target.Width()));
    Set(svg, "height", std::to_string(target.Height()));
    Set(svg, "preserveAspectRatio", "none");

    Resolve(svg, palette, catalogue);

    std::ostringstream text;
    document.save(text, "", pugi::format_raw);
    Render(text.str(), target);
}

}  // namespace content
