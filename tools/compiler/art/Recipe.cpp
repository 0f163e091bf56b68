#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "Catalogue.h"
#include "Emoji.h"

namespace content {
namespace {

const std::string LayerAttributes =
    "emoji sprite text color scale at rotate flip count hue saturation brightness opacity tint fill behind";
const std::string SpriteAttributes =
    LayerAttributes + " name size border pivot resolution plate disc glow sparkle badge outline shadow plain";

constexpr Rgba White = {1, 1, 1};

/// A place in sprite sizes from the middle, y up.
struct Spot {
    double x, y, scale, turn = 0;
};

/// Heaps of one to six, back to front.
const std::vector<Spot> Heaps[] = {
    {{0, 0, 1}},
    {{-.16, .1, .68, 8}, {.16, -.12, .68, -6}},
    {{0, .2, .58}, {-.2, -.17, .58, 8}, {.2, -.19, .58, -8}},
    {{-.17, .19, .54, 6}, {.19, .17, .54, -6}, {-.21, -.19, .54, 6}, {.19, -.21, .54, -6}},
    {{-.15, .19, .48, 6}, {.15, .19, .48, -6}, {-.26, -.14, .48, 10}, {.26, -.14, .48, -10}, {0, -.24, .48}},
    {{0, .27, .44},
     {-.15, .03, .44, 6},
     {.15, .03, .44, -6},
     {-.28, -.23, .44, 8},
     {.28, -.23, .44, -8},
     {0, -.27, .44}},
};
constexpr Spot Glints[] = {{.33, .33, .15}, {-.36, .12, .11}, {-.2, .39, .08}, {.4, -.02, .08}, {-.32, -.28, .09}};

double Luma(Rgba color) {
    return 0.299 * color.r + 0.587 * color.g + 0.114 * color.b;
}

/// Turns the colour about the grey axis and scales its distance from it.
Rgba Graded(Rgba color, double cosine, double sine, double saturation, double brightness) {
    const double mean = (color.r + color.g + color.b) / 3, luma = Luma(color);
    const auto channel = [&](double own, double next, double last) {
        const double turned = mean + (own - mean) * cosine + (last - next) * sine * std::numbers::inv_sqrt3;
        return std::lerp(luma, turned, saturation) * brightness;
    };
    return {channel(color.r, color.g, color.b), channel(color.g, color.b, color.r), channel(color.b, color.r, color.g),
            color.a};
}

/// Mid-tones take the tint; darker and lighter ones keep their way towards black and white.
Rgba Tinted(Rgba color, Rgba tint, double amount) {
    constexpr double MidTone = 0.62;
    const double luma = Luma(color);
    const auto channel = [&](double own, double to) {
        const double shaded = luma < MidTone
                                  ? std::pow(to, 3 - 2 * luma / MidTone) * std::lerp(0.55, 1.0, luma / MidTone)
                                  : std::lerp(to, 1.0, 0.8 * (luma - MidTone) / (1 - MidTone));
        return std::lerp(own, shaded, amount);
    };
    return {channel(color.r, tint.r), channel(color.g, tint.g), channel(color.b, tint.b), color.a};
}

Picture Silhouette(const Picture& picture, Rgba fill) {
    return picture.Recolored([&](Rgba color) { return Rgba{fill.r, fill.g, fill.b, color.a * fill.a}; });
}

class RecipePainter {
public:
    RecipePainter(const Catalogue& sprites, const SpriteSource& source, const Picture& target)
        : catalogue(sprites),
          sprite(source),
          file(*source.file),
          canvas(target),
          width(target.Width()),
          height(target.Height()),
          side(std::min(width, height)) {}

    void Paint() {
        file.Allow(sprite.node, SpriteAttributes);
        const Spot place = PaintGround();
        PaintBody(place);
        const auto glints = static_cast<std::size_t>(std::clamp(file.Number(sprite.node, "sparkle", 0), 0.0, 5.0));
        for (std::size_t index = 0; index < glints; ++index) PaintGlint(Glints[index]);
        if (const auto badge = sprite.node.attribute("badge")) PaintBadge(badge.value());
    }

private:
    double X(double x) const { return width * (0.5 + x); }
    double Y(double y) const { return height * (0.5 - y); }

    /// A setting of the form "colour [number]".
    std::pair<Rgba, double> ColorAndNumber(std::string_view setting, double fallback) const {
        const std::vector<std::string> words = Words(setting);
        if (words.empty()) throw std::invalid_argument("expected a colour");
        return {palette.Color(words[0]), words.size() > 1 ? file.Numbers(sprite.node, words[1], {1}).at(0) : fallback};
    }

    /// Draws what lies behind the picture, and says where that leaves room for it.
    Spot PaintGround() const {
        Spot place = {0, 0, 1};
        if (const auto glow = sprite.Setting("glow"); !glow.empty()) {
            canvas.Halo(X(0), Y(0), width / 2, height / 2, palette.Color(glow));
            place.scale = 0.88;
        }
        if (sprite.Setting("shadow") == "true") {
            canvas.Halo(X(0), Y(-0.4), width * 0.42, height * 0.1, {0.36, 0.23, 0.16, 0.22});
            place = {0, 0.03, std::min(place.scale, 0.92)};
        }
        if (const std::string disc(sprite.Setting("disc")); !disc.empty()) {
            canvas.Ellipse(X(0), Y(0), side * 0.45, side * 0.45);
            canvas.FillAndStroke(palette.Color(disc), Graded(palette.Color(disc), 1, 0, 1.3, 0.78), side * 0.035);
            canvas.Halo(X(0), Y(0.05), side * 0.4, side * 0.38, {1, 1, 1, 0.4});
            place = {0, 0, 0.68};
        }
        if (const auto plate = sprite.Setting("plate"); !plate.empty()) {
            const Rgba color = palette.Color(plate), rim = Graded(color, 1, 0, 1.2, 0.76);
            canvas.Ellipse(X(0), Y(-0.28), width * 0.47, height * 0.18);
            canvas.FillAndStroke(color, rim, side * 0.018);
            canvas.Ellipse(X(0), Y(-0.27), width * 0.34, height * 0.115);
            canvas.FillAndStroke(Graded(color, 1, 0, 1.1, 0.92), color, 0);
            place = {0, 0.03, 0.78};
        }
        return place;
    }

    /// The layers are gathered on a larger picture first, so that what sticks out is brought in rather than cut off.
    void PaintBody(Spot place) const {
        const Picture body(static_cast<int>(width) + 2 * static_cast<int>(width * 0.3),
                           static_cast<int>(height) + 2 * static_cast<int>(height * 0.3));
        const auto paintLayers = [&](bool behind) {
            for (const pugi::xml_node layer : sprite.node.children()) {
                if (layer.name() != std::string_view("layer")) file.Fail(layer, "expected <layer>");
                file.Allow(layer, LayerAttributes);
                if (!HasPicture(layer)) file.Fail(layer, "a layer needs an emoji, a sprite or a text");
                if (layer.attribute("behind").as_bool() == behind) PaintLayer(layer, body, place);
            }
        };
        paintLayers(true);
        if (HasPicture(sprite.node)) PaintLayer(sprite.node, body, place);
        paintLayers(false);

        const auto outline = sprite.Setting("outline");
        const auto [edgeColor, edgeUnits] = outline.empty() ? std::pair(White, 0.0) : ColorAndNumber(outline, 3);
        const double edge = edgeUnits * width / sprite.width;
        const PixelRect bounds = body.Bounds();
        const auto reach = [](int start, int length, int whole) {
            return length == 0 ? 1 : std::max(whole / 2.0 - start, start + length - whole / 2.0);
        };
        const double fit = std::min({1.0, (width / 2 - edge) / reach(bounds.x, bounds.width, body.Width()),
                                     (height / 2 - edge) / reach(bounds.y, bounds.height, body.Height())});
        if (edge > 0) {
            const Picture silhouette = Silhouette(body, edgeColor);
            for (int step = 0; step < 16; ++step) {
                const double angle = step * std::numbers::pi / 8;
                canvas.Place(silhouette, X(0) + edge * std::cos(angle), Y(0) + edge * std::sin(angle), fit, fit);
            }
        }
        canvas.Place(body, X(0), Y(0), fit, fit);
    }

    static bool HasPicture(pugi::xml_node layer) {
        return layer.attribute("emoji") || layer.attribute("sprite") || layer.attribute("text");
    }

    Picture LayerPicture(pugi::xml_node layer) const {
        if (const auto emoji = layer.attribute("emoji")) return Emoji(emoji.value());
        if (const auto other = layer.attribute("sprite")) return catalogue.DrawWithin(other.value(), width, height);

        const Picture picture(static_cast<int>(side * 3), static_cast<int>(side));
        const Canvas text(picture);
        text.Text(layer.attribute("text").value(), side * 1.5, side / 2, side * 0.9, side * 2.7);
        text.FillAndStroke(palette.Color(layer.attribute("color").as_string("#fff")), palette.Color("$ink"),
                           side * 0.1);
        return picture;
    }

    Picture Colored(Picture picture, pugi::xml_node layer) const {
        if (layer.attribute("hue") || layer.attribute("saturation") || layer.attribute("brightness")) {
            const double hue = file.Number(layer, "hue", 0) * std::numbers::pi / 180;
            picture =
                picture.Recolored(std::bind(Graded, std::placeholders::_1, std::cos(hue), std::sin(hue),
                                            file.Number(layer, "saturation", 1), file.Number(layer, "brightness", 1)));
        }
        if (const auto setting = layer.attribute("tint")) {
            const auto tint = ColorAndNumber(setting.value(), 1);
            picture = picture.Recolored([&](Rgba color) { return Tinted(color, tint.first, tint.second); });
        }
        if (const auto fill = layer.attribute("fill")) picture = Silhouette(picture, palette.Color(fill.value()));
        return picture;
    }

    void PaintLayer(pugi::xml_node layer, const Picture& body, Spot place) const {
        const Picture picture = Colored(LayerPicture(layer), layer);
        const auto pair = [&](const char* attribute, const char* fallback, std::initializer_list<int> counts) {
            const auto numbers = file.Numbers(layer, layer.attribute(attribute).as_string(fallback), counts);
            if (numbers.empty()) file.Fail(layer, std::string(attribute) + " is empty");
            return std::pair(numbers.front(), numbers.back());
        };
        const auto [scaleX, scaleY] = pair("scale", "1", {1, 2});
        const auto [atX, atY] = pair("at", "0 0", {2});
        const std::string_view flip = layer.attribute("flip").value();
        const double count = file.Number(layer, "count", 1);
        if (count < 1 || count > std::size(Heaps)) file.Fail(layer, "count is from 1 to 6");

        const double fit = layer.attribute("text") ? 1 : std::min(width / picture.Width(), height / picture.Height());
        for (const Spot& spot : Heaps[static_cast<int>(count) - 1]) {
            const double size = fit * spot.scale * place.scale;
            Canvas(body).Place(picture, body.Width() / 2.0 + width * (place.x + place.scale * (atX + spot.x * scaleX)),
                               body.Height() / 2.0 - height * (place.y + place.scale * (atY + spot.y * scaleY)),
                               size * (flip == "x" ? -scaleX : scaleX), size * (flip == "y" ? -scaleY : scaleY),
                               file.Number(layer, "rotate", 0) + spot.turn, file.Number(layer, "opacity", 1));
        }
    }

    void PaintGlint(Spot glint) const {
        const double x = X(glint.x), y = Y(glint.y);
        double armX = 0, armY = -glint.scale * side;
        cairo_move_to(canvas, x, y + armY);
        for (int arm = 0; arm < 4; ++arm) {
            armX = -std::exchange(armY, armX);
            const double waistX = x + (armX + armY) * 0.16, waistY = y + (armY - armX) * 0.16;
            cairo_curve_to(canvas, waistX, waistY, waistX, waistY, x + armX, y + armY);
        }
        canvas.FillAndStroke({1, 1, 0.92}, palette.Color("#ffc226"), side * 0.012);
    }

    void PaintBadge(const std::string& name) const {
        const double radius = side * 0.17, x = width - side * 0.2, y = height - side * 0.2, inner = radius * 1.55;
        canvas.Ellipse(x, y, radius, radius);
        canvas.FillAndStroke(White, palette.Color("$border"), side * 0.022);
        const Picture icon =
            catalogue.Sprites().contains(name) ? catalogue.DrawWithin(name, inner, inner) : Emoji(name);
        const double scale = inner / std::max(icon.Width(), icon.Height());
        canvas.Place(icon, x, y, scale, scale);
    }

    const Catalogue& catalogue;
    const SpriteSource& sprite;
    const XmlFile& file;
    Palette palette;
    Canvas canvas;
    double width, height, side;
};

}  // namespace

void DrawRecipe(const Catalogue& catalogue, const SpriteSource& sprite, const Picture& target) {
    RecipePainter(catalogue, sprite, target).Paint();
}

}  // namespace content
