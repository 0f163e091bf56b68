#include <algorithm>
#include <cmath>
#include <numbers>

#include "../art/Catalogue.h"
#include "Encoder.h"

namespace content {
namespace {

constexpr int FramesPerSecond = 30;

/// One number, or "time:value" pairs between which it glides.
class Keys {
public:
    Keys(const XmlFile& file, pugi::xml_node layer, const char* attribute, double fallback) {
        for (std::string word : Words(layer.attribute(attribute).value())) {
            std::ranges::replace(word, ':', ' ');
            const std::vector<double> numbers = file.Numbers(layer, word, {1, 2});
            if (!numbers.empty()) values[numbers.size() == 2 ? numbers[0] : 0] = numbers.back();
        }
        if (values.empty()) values[0] = fallback;
    }

    double At(double time) const {
        const auto next = values.upper_bound(time);
        if (next == values.begin()) return next->second;
        const auto last = std::prev(next);
        if (next == values.end()) return last->second;
        const double progress = (time - last->first) / (next->first - last->first);
        return std::lerp(last->second, next->second, progress * progress * (3 - 2 * progress));
    }

private:
    std::map<double, double> values;
};

struct Layer {
    Layer(const XmlFile& file, pugi::xml_node node, Picture drawn)
        : picture(std::move(drawn)),
          x(file, node, "x", 0),
          y(file, node, "y", 0),
          scale(file, node, "scale", 1),
          rotate(file, node, "rotate", 0),
          alpha(file, node, "alpha", 1),
          bob(file.Number(node, "bob", 0)) {
        file.Allow(node, "sprite size x y scale rotate alpha bob");
    }

    void Draw(const Picture& frame, double zoom, double time) const {
        if (alpha.At(time) <= 0) return;
        const double swell = bob * std::sin(time * std::numbers::pi);
        Canvas(frame).Place(picture, frame.Width() / 2.0 + x.At(time) * zoom,
                            frame.Height() / 2.0 - (y.At(time) + swell) * zoom, scale.At(time), scale.At(time),
                            rotate.At(time), alpha.At(time));
    }

    Picture picture;
    Keys x, y, scale, rotate, alpha;
    double bob;
};

std::string Film(const Catalogue& catalogue, const XmlFile& file) {
    const pugi::xml_node root = file.Root();
    file.Allow(root, "width height length background zoom");
    const double zoom = file.Number(root, "zoom", 1);
    const auto pixels = [&](const char* side) { return static_cast<int>(file.Number(root, side, 0) * zoom / 2) * 2; };
    const auto frames = static_cast<int>(file.Number(root, "length", 0) * FramesPerSecond);
    if (std::min({pixels("width"), pixels("height"), frames}) < 1)
        file.Fail(root, "a video needs a width, a height and a length");
    const Rgba background = Palette().Color(root.attribute("background").as_string("#000"));

    std::vector<Layer> layers;
    for (const pugi::xml_node node : root.children()) {
        const SpriteSource& sprite = catalogue.Find(node.attribute("sprite").value());
        const double size = zoom * file.Number(node, "size", std::max(sprite.width, sprite.height));
        layers.emplace_back(file, node, catalogue.DrawWithin(sprite.name, size, size));
    }
    return EncodeVideo(pixels("width"), pixels("height"), FramesPerSecond, frames,
                       [&](int number, const Picture& frame) {
                           const Canvas canvas(frame);
                           canvas.SetColor(background);
                           cairo_paint(canvas);
                           for (const Layer& layer : layers)
                               layer.Draw(frame, zoom, static_cast<double>(number) / FramesPerSecond);
                       });
}

void CompileVideo(Build& build, const Catalogue& catalogue, const XmlFile& file) {
    std::vector<const SpriteSource*> sprites;
    for (const pugi::xml_node node : file.Root().children()) {
        const std::string name = node.attribute("sprite").value();
        if (!catalogue.Sprites().contains(name)) file.Fail(node, "no sprite \"" + name + '"');
        sprites.push_back(&catalogue.Find(name));
    }
    build.Job(file.Name(), build.Inputs(catalogue.FilesBehind(sprites)).Add(file.Text()), [&] {
        build.Write(std::filesystem::path(file.Name()).replace_extension(".mp4"), Film(catalogue, file));
    });
}

void CompileVideos(Build& build) {
    const Catalogue catalogue(build);
    for (const std::string& file : build.Files("videos", ".xml")) CompileVideo(build, catalogue, XmlFile(build, file));
}

}  // namespace

CONTENT_STEP(Assets, CompileVideos);

}  // namespace content
