#include "engine/render/Picture.h"

#include <SDL_image.h>
#include <png.h>

#include <memory>

#include "engine/io/Files.h"

namespace {

// Every device that we run on takes textures of this size, and it bounds what a hostile header can make us allocate.
constexpr int kLargestSide = 8192;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

bool IsSensibleSize(std::uint32_t width, std::uint32_t height) {
    return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide;
}

std::optional<Picture> DecodePng(std::string_view bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    if (!IsSensibleSize(image.width, image.height)) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) return std::nullopt;
    return picture;
}

/// Walks the segments to the frame header, so that the size is known before any pixel is decoded.
bool IsSensibleJpeg(std::string_view bytes) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    const auto word = [&](std::size_t at) { return byte(at) * 256u + byte(at + 1); };
    for (std::size_t at = 2; at + 9 <= bytes.size() && byte(at) == 0xff;) {
        const int marker = byte(at + 1);
        if (marker >= 0xc0 && marker <= 0xc2) return IsSensibleSize(word(at + 7), word(at + 5));
        at += marker == 0xff ? 1 : 2 + word(at + 2);
    }
    return false;
}

std::optional<Picture> DecodeJpeg(std::string_view bytes) {
    if (!IsSensibleJpeg(bytes)) return std::nullopt;
    const Surface decoded(IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "JPG"),
                          SDL_FreeSurface);
    if (!decoded) return std::nullopt;
    Picture picture(decoded->w, decoded->h);
    if (SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format, decoded->pixels, decoded->pitch,
                          SDL_PIXELFORMAT_RGBA32, picture.pixels.data(), decoded->w * 4) != 0) {
        return std::nullopt;
    }
    return picture;
}

}  // namespace

Picture::Picture(int width, int height, Color32 fill)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

std::optional<Picture> Picture::Decode(std::string_view bytes) {
    return bytes.starts_with("\xff\xd8") ? DecodeJpeg(bytes) : DecodePng(bytes);
}

std::optional<Picture> Picture::Load(const std::filesystem::path& file) {
    const auto bytes = Files::Read(file);
    return bytes ? Decode(*bytes) : std::nullopt;
}

std::string Picture::EncodePng() const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr)) return {};
    bytes.resize(size);
    return bytes;
}

bool Picture::Save(const std::filesystem::path& file) const {
    const std::string bytes = EncodePng();
    return !bytes.empty() && Files::Write(file, bytes);
}
