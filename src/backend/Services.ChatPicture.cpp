#include <zlib.h>

#include <array>
#include <cmath>
#include <random>

#include "backend/Services.h"
#include "engine/core/AtlasPage.h"
#include "engine/core/Strings.h"
#include "engine/io/Files.h"

namespace backend {
namespace {

constexpr int kSide = 480;

/// Premultiplied RGBA, top row first.
struct Canvas {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;

    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// A sprite's pixels on its page.
struct Cut {
    const Canvas* page = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
};

class Art {
public:
    explicit Art(const std::filesystem::path& content) : m_folder(content / "atlases") {}

    std::optional<Cut> Find(const std::string& atlas, const std::string& sprite) {
        const auto index = Json::TryParse(Files::Read(m_folder / (atlas + ".json")).value_or(""));
        if (!index) return std::nullopt;
        const Json& entry = (*index)["sprites"][sprite];
        if (!entry.IsObject()) return std::nullopt;
        const std::string pageName = (*index)["pages"][entry["page"].AsInt()].AsString();
        const Canvas* page = Page(pageName);
        if (!page) return std::nullopt;
        const Json& rect = entry["rect"];
        Cut cut{page, rect[0].AsInt(), rect[1].AsInt(), rect[2].AsInt(), rect[3].AsInt()};
        if (cut.width <= 0 || cut.height <= 0 || cut.x + cut.width > page->width || cut.y + cut.height > page->height) {
            return std::nullopt;
        }
        return cut;
    }

    std::vector<std::string> Sprites(const std::string& atlas) {
        const auto index = Json::TryParse(Files::Read(m_folder / (atlas + ".json")).value_or(""));
        return index ? (*index)["sprites"].Keys() : std::vector<std::string>{};
    }

private:
    const Canvas* Page(const std::string& name) {
        if (const auto found = m_pages.find(name); found != m_pages.end()) return &found->second;
        const auto bytes = Files::Read(m_folder / name);
        if (!bytes) return nullptr;
        AtlasPage::Size size;
        auto pixels = AtlasPage::Decode(*bytes, size);
        if (!pixels) return nullptr;
        pixels->resize(static_cast<size_t>(size.width) * size.height * 4);
        return &(m_pages[name] = Canvas{size.width, size.height, std::move(*pixels)});
    }

    std::filesystem::path m_folder;
    std::map<std::string, Canvas> m_pages;
};

/// Draws the cut into the box, sampling its nearest pixel, over what is there.
void Draw(Canvas& canvas, const Cut& cut, float left, float top, float width, float height) {
    const int x0 = std::max(0, static_cast<int>(left)), y0 = std::max(0, static_cast<int>(top));
    const int x1 = std::min(canvas.width, static_cast<int>(std::ceil(left + width)));
    const int y1 = std::min(canvas.height, static_cast<int>(std::ceil(top + height)));
    for (int y = y0; y < y1; ++y) {
        const int v = std::clamp(static_cast<int>((y - top) / height * cut.height), 0, cut.height - 1);
        for (int x = x0; x < x1; ++x) {
            const int u = std::clamp(static_cast<int>((x - left) / width * cut.width), 0, cut.width - 1);
            const uint8_t* from = &cut.page->pixels[(static_cast<size_t>(cut.y + v) * cut.page->width + cut.x + u) * 4];
            uint8_t* to = canvas.At(x, y);
            const int keep = 255 - from[3];
            for (int c = 0; c < 4; ++c) to[c] = static_cast<uint8_t>(from[c] + to[c] * keep / 255);
        }
    }
}

/// Fills the canvas with the cut, as much of it as keeps its shape.
void Cover(Canvas& canvas, const Cut& cut) {
    const float scale =
        std::max(static_cast<float>(canvas.width) / cut.width, static_cast<float>(canvas.height) / cut.height);
    const float width = cut.width * scale, height = cut.height * scale;
    Draw(canvas, cut, (canvas.width - width) / 2, (canvas.height - height) / 2, width, height);
}

void PutChunk(std::string& png, const char* type, const std::string& data) {
    const auto length = static_cast<uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>(length >> shift));
    std::string body = std::string(type, 4) + data;
    png += body;
    const auto crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>(crc >> shift));
}

/// An RGB PNG: the canvas is opaque by then.
std::string EncodePng(Canvas& canvas) {
    std::string rows;
    rows.reserve(static_cast<size_t>(canvas.height) * (canvas.width * 3 + 1));
    for (int y = 0; y < canvas.height; ++y) {
        rows.push_back(0);
        for (int x = 0; x < canvas.width; ++x) rows.append(reinterpret_cast<const char*>(canvas.At(x, y)), 3);
    }
    uLongf size = compressBound(rows.size());
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()), rows.size(),
              6);
    packed.resize(size);

    std::string header;
    for (const uint32_t value : {static_cast<uint32_t>(canvas.width), static_cast<uint32_t>(canvas.height)}) {
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<char>(value >> shift));
    }
    header += std::string{8, 2, 0, 0, 0};  // 8 bits, RGB, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace

std::string DrawChatPicture(const std::filesystem::path& content, const std::string& characterId, uint32_t seed) {
    Art art(content);
    const size_t mark = characterId.rfind('_');
    // manager_14 and guest_14 stand in the fourteenth floor's room.
    const int floor = std::max(Strings::ToInt(mark == std::string::npos ? "" : characterId.substr(mark + 1), 1), 1);
    const std::string atlas = Strings::PadLeft(std::to_string(floor), 2, '0');
    const std::string prefix = "f" + std::to_string(floor) + "_";
    const auto portrait = art.Find("people", characterId);
    const auto room = art.Find("floor" + atlas, prefix + "room");
    if (!portrait || !room) return {};

    std::mt19937 random(seed);
    Canvas canvas{kSide, kSide, std::vector<uint8_t>(static_cast<size_t>(kSide) * kSide * 4, 255)};
    Cover(canvas, *room);

    // Two or three of the floor's own things, along the back wall and the floor.
    std::vector<std::string> things;
    for (const std::string& name : art.Sprites("floor" + atlas)) {
        if (name.starts_with(prefix) && !Strings::Contains(name, "room") && !Strings::Contains(name, "walls") &&
            !Strings::Contains(name, "floor") && !Strings::Contains(name, "front")) {
            things.push_back(name);
        }
    }
    std::ranges::shuffle(things, random);
    const int count = std::min<int>(static_cast<int>(things.size()), 2 + static_cast<int>(random() % 2));
    for (int index = 0; index < count; ++index) {
        const auto thing = art.Find("floor" + atlas, things[index]);
        if (!thing) continue;
        const float scale = std::min(1.2f, 200.0f / std::max(thing->width, thing->height));
        const float width = thing->width * scale, height = thing->height * scale;
        const float left = index % 2 == 0 ? 10.0f + random() % 60 : kSide - width - 10.0f - random() % 60;
        Draw(canvas, *thing, left, kSide * 0.78f - height, width, height);
    }

    const float side = 250.0f + static_cast<float>(random() % 40);
    Draw(canvas, *portrait, (kSide - side) / 2 + static_cast<float>(random() % 60) - 30, kSide - side - 12, side, side);
    return EncodePng(canvas);
}

}  // namespace backend
