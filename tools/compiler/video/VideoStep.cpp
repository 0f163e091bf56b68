#include <algorithm>
#include <cmath>

#include "../art/Catalogue.h"
#include "Encoder.h"

namespace content {
namespace {

constexpr int FramesPerSecond = 30;

/// One number, or "time:value" keys with smooth moves between them.
class Track {
public:
    Track(const XmlFile& file, pugi::xml_node node, const char* name, double fallback) {
        for (const std::string& word : Words(node.attribute(name).value())) {
            std::string numbers = word;
            std::ranges::replace(numbers, ':', ' ');
            const std::vector<double> key = file.Numbers(node, numbers, {1, 2});
            if (key.empty()) file.Fail(node, "a key is written time:value");
            keys.emplace_back(key.size() == 2 ? key[0] : 0, key.back());
        }
        if (keys.empty()) keys.emplace_back(0, fallback);
    }

    double At(double time) const {
        const auto next = std::ranges::find_if(keys, [&](const auto& key) { return key.first > time; });
        if (next == keys.begin()) return next->second;
        if (next == keys.end()) return keys.back().second;
        const auto [since, from] = next[-1];
        const double t = (time - since) / (next->first - since);
        return std::lerp(from, next->second, t * t * (3 - 2 * t));
    }

private:
    std::vector<std::pair<double, double>> keys;
};

struct Layer {
    Picture picture;
    Track x, y, scale, rotate, alpha;
};

Layer ReadLayer(const Catalogue& catalogue, const XmlFile& file, pugi::xml_node node) {
    file.Allow(node, "sprite size x y scale rotate alpha");
    const SpriteSource& sprite = catalogue.Find(node.attribute("sprite").value());
    const double size = file.Number(node, "size", std::max(sprite.width, sprite.height));
    return {catalogue.DrawWithin(sprite.name, size, size),
            {file, node, "x", 0},
            {file, node, "y", 0},
            {file, node, "scale", 1},
            {file, node, "rotate", 0},
            {file, node, "alpha", 1}};
}

void DrawFrame(const Picture& frame, Rgba background, const std::vector<Layer>& layers, double time) {
    const Canvas canvas(frame);
    canvas.SetColor(background);
    cairo_paint(canvas);
    for (const Layer& layer : layers) {
        const double scale = layer.scale.At(time), alpha = layer.alpha.At(time);
        if (scale == 0 || alpha <= 0) continue;
        canvas.Place(layer.picture, frame.Width() / 2.0 + layer.x.At(time), frame.Height() / 2.0 - layer.y.At(time),
                     scale, scale, layer.rotate.At(time), alpha);
    }
}

std::string Film(const Catalogue& catalogue, const XmlFile& file) {
    const pugi::xml_node root = file.Root();
    file.Allow(root, "width height length background");
    const int width = static_cast<int>(file.Number(root, "width", 0));
    const int height = static_cast<int>(file.Number(root, "height", 0));
    const int frames = static_cast<int>(file.Number(root, "length", 0) * FramesPerSecond);
    if (width <= 0 || height <= 0 || width % 2 || height % 2 || frames <= 0)
        file.Fail(root, "a video needs a length, and an even width and height");

    const Rgba background = Palette().Color(root.attribute("background").as_string("#000"));
    std::vector<Layer> layers;
    for (const pugi::xml_node node : root.children("Layer")) layers.push_back(ReadLayer(catalogue, file, node));

    const Picture frame(width, height);
    return EncodeVideo(width, height, FramesPerSecond, frames, [&](int number) {
        DrawFrame(frame, background, layers, static_cast<double>(number) / FramesPerSecond);
        return frame.Pixels();
    });
}

/// Films sprites that move as content/videos/NAME.xml says, into videos/NAME.mp4.
void CompileVideos(Build& build) {
    const std::vector<std::string> files = build.Files("videos", ".xml");
    if (files.empty() || !build.Errors().empty()) return;

    const Catalogue catalogue(build);
    for (const std::string& name : files)
        build.Guarded(name, [&] {
            const XmlFile file(build, name);
            std::vector<const SpriteSource*> sprites;
            for (const pugi::xml_node node : file.Root().children("Layer"))
                sprites.push_back(&catalogue.Find(node.attribute("sprite").value()));
            std::vector<std::string> inputs = catalogue.FilesBehind(sprites);
            inputs.push_back(name);
            const std::string output = std::filesystem::path(name).replace_extension(".mp4").string();
            build.Job(name, build.Inputs(inputs), [&] { build.Write(output, Film(catalogue, file)); });
        });
}

}  // namespace

CONTENT_STEP(Checks, CompileVideos);

}  // namespace content
