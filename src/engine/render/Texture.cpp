#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
// After gl3.h, which it builds on.
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/core/AtlasPage.h"
#include "engine/core/Log.h"
#include "engine/core/TextureBlocks.h"
#include "engine/io/Files.h"
#include "engine/render/GraphicsDevice.h"

namespace {

// About 110 MB with the smaller copies. What one screen needs is loaded even when that is more. A town of twenty
// floors, with the interface, pieces and people, takes some 80 MB on a large screen, which reads the pages at their
// full size: scrolling it should not give up floors that come back into view a moment later.
constexpr std::int64_t kFileByteBudget = 84'000'000;
constexpr int kPicturesInUse = 2;
// How many pictures a page let go by GiveUpUnlessDrawn waits to be drawn: some frames, as the kept picture of the
// screen is painted in pictures of its own.
constexpr std::int64_t kPicturesToGiveUp = 30;
int g_givingUp = 0;

std::int64_t g_picture = 0;
void (*g_roomWanted)(std::int64_t bytes, bool ahead) = nullptr;
std::uint64_t g_filesRead = 0;
int g_targetsOnDevice = 0;
std::uint64_t g_targetsMade = 0;
int g_mostTargetsOnDevice = 0;
std::uint64_t g_bytesWritten = 0;
std::uint64_t g_bytesUploaded = 0;
// How many blocks written into a texture wait for the device at most, and how many pixels joining two may waste anyway.
constexpr std::size_t kMostStaleBlocks = 8;
constexpr std::int64_t kStaleLeeway = 1024;
// Whether packaged pages are read from their light copies; the design's own size shows one pixel a unit.
bool g_light = true;
// A window a little larger than the design, as its frame rounds the size, still draws light copies.
constexpr float kMostPixelsAUnitForLight = 1.02f;

/// The storage of a page given up for another, kept a moment for a page of the same size that comes in its place, as
/// the floors of a tall tower do one for another while it scrolls: storage made anew costs a driver that draws on the
/// processor the first touch of all its memory, most of a millisecond for a floor's page, in the frame that the page
/// comes in.
struct SpareStorage {
    unsigned name = 0, context = 0;
    int width = 0, height = 0, levels = 0;
    unsigned format = 0;
    std::int64_t since = 0;
};
constexpr std::size_t kMostSpares = 2;
// A page comes in some frames after the one that gave its place up, once it has been read and unpacked.
constexpr std::int64_t kSparePictures = 12;

std::vector<SpareStorage>& Spares() {
    static auto& spares = *new std::vector<SpareStorage>;
    return spares;
}

void DeleteSpare(const SpareStorage& spare) {
    if (spare.context == GraphicsDevice::Context()) glDeleteTextures(1, &spare.name);
}

/// Kept storage of that size with at least that many levels, the fewest there are, or none (a name of 0). A page that
/// is only ever drawn at its size can take the place of one that was also drawn small, and has smaller copies.
SpareStorage TakeSpare(int width, int height, int levels, unsigned format) {
    std::vector<SpareStorage>& spares = Spares();
    auto best = spares.end();
    for (auto spare = spares.begin(); spare != spares.end(); ++spare) {
        if (spare->context == GraphicsDevice::Context() && spare->width == width && spare->height == height &&
            spare->format == format && spare->levels >= levels &&
            (best == spares.end() || spare->levels < best->levels))
            best = spare;
    }
    if (best == spares.end()) return {};
    const SpareStorage taken = *best;
    spares.erase(best);
    return taken;
}

std::vector<Texture*>& LoadedFiles() {
    static auto& loaded = *new std::vector<Texture*>;  // Outlives every texture, static ones too.
    return loaded;
}

/// Every texture read from a file, loaded or not.
std::vector<Texture*>& AllFiles() {
    static auto& files = *new std::vector<Texture*>;
    return files;
}

// Filtering straight alpha would draw the colour of transparent pixels into every edge.
void Premultiply(std::uint8_t* pixels, std::size_t count) {
    for (; count > 0; --count, pixels += 4) {
        const unsigned alpha = pixels[3];
        if (alpha == 255) continue;
        pixels[0] = static_cast<std::uint8_t>((pixels[0] * alpha + 127) / 255);
        pixels[1] = static_cast<std::uint8_t>((pixels[1] * alpha + 127) / 255);
        pixels[2] = static_cast<std::uint8_t>((pixels[2] * alpha + 127) / 255);
    }
}

/// The size of a file, whether it is a page held in blocks and in which form, and its levels.
struct FileShape {
    int width = 1, height = 1;
    bool blocks = false, etc = false;
    int levels = 1;
};

/// Reads only the header. Gives 1 by 1 for anything that is neither a packaged page nor a PNG.
FileShape FileSize(const std::filesystem::path& file) {
    std::array<unsigned char, 24> header{};
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(header.data()), header.size());
    if (const auto page = AtlasPage::ReadSize({reinterpret_cast<const char*>(header.data()), header.size()})) {
        return {page->width, page->height, page->blocks, page->etc, page->levels};
    }
    if (std::memcmp(&header[12], "IHDR", 4) != 0) return {};
    const auto side = [&](int at) { return std::max(1, header[at + 2] * 256 + header[at + 3]); };
    return {side(16), side(20)};
}

}  // namespace

/// A file's levels, as the device takes them, unpacked away from the drawing.
struct Texture::Unpacked {
    std::uint64_t number = 0;
    Texture* texture = nullptr;
    std::filesystem::path file;
    bool light = false, drawnSmall = false;
    int skipped = 0, levels = 1;
    bool deviceTakesBlocks = false;  // Those of the file's form.
    bool etcWanted = false;          // The file is the copy in the ETC2 form.
    // Filled by the unpacking.
    bool unpacked = false;
    AtlasPage::Size size;
    bool blocks = false, etc = false;
    // The kept levels one after another, the first of them `skipped`, and where each starts.
    std::vector<std::uint8_t> pixels;
    std::vector<std::size_t> starts;
    std::size_t keptBytes = 0;
    // Or, for a page too large to be held whole beside its storage on the device, the file, unpacked a block of rows
    // at a time as it goes there; and whether it turned out to be damaged on the way.
    std::string packed;
    std::unique_ptr<AtlasPage::RowReader> reader;
    bool damaged = false;
    // How far it has gone to the device, and how much goes a picture.
    int uploadLevel = 0, uploadRow = 0;
    std::size_t uploadBytes = 0;
};

namespace {

/// Reads and unpacks files, in the order asked, on threads of its own that last while there is work.
class Unpacker {
public:
    std::uint64_t Add(Texture::Unpacked job) {
        const std::scoped_lock lock(m_mutex);
        job.number = ++m_numbers;
        const std::uint64_t number = job.number;
        m_waiting.push_back(std::move(job));
        if (m_running < kThreads) {
            ++m_running;
            std::thread([this] { Work(); }).detach();
        }
        return number;
    }

    /// The texture is gone, or no longer wants what it asked for.
    void Cancel(std::uint64_t number) {
        const std::scoped_lock lock(m_mutex);
        const auto same = [number](const Texture::Unpacked& job) { return job.number == number; };
        std::erase_if(m_waiting, same);
        std::erase_if(m_done, same);
        if (std::ranges::find(m_current, number) != m_current.end()) m_cancelled.push_back(number);
    }

    std::optional<Texture::Unpacked> TakeDone() {
        const std::scoped_lock lock(m_mutex);
        if (m_done.empty()) return std::nullopt;
        Texture::Unpacked job = std::move(m_done.front());
        m_done.pop_front();
        return job;
    }

    int Count() {
        const std::scoped_lock lock(m_mutex);
        return static_cast<int>(m_waiting.size() + m_done.size() + m_current.size());
    }

    /// Keeps the buffer of a file that has gone to the device for the next, if it fits. Memory given back and taken
    /// again costs each of the threads of a driver that draws on the processor a pause, and the heaps of the
    /// unpacking threads give back what is freed only when asked, which costs the same.
    void GiveBack(std::vector<std::uint8_t>& buffer) {
        if (buffer.capacity() == 0) return;
        const std::scoped_lock lock(m_mutex);
        std::size_t kept = buffer.capacity();
        for (const std::vector<std::uint8_t>& spare : m_spare) kept += spare.capacity();
        if (kept > kSpareBytes) return;
        buffer.clear();
        m_spare.push_back(std::move(buffer));
    }

    /// Whether a buffer of that many bytes can be kept for the next file.
    static bool Keeps(std::size_t bytes) { return bytes <= kSpareBytes; }

    /// Lets the kept buffers go.
    void DropSpares() {
        std::vector<std::vector<std::uint8_t>> spare;
        const std::scoped_lock lock(m_mutex);
        spare.swap(m_spare);
    }

    /// An empty buffer with room for `bytes`: the smallest kept one that has it, else a new one.
    std::vector<std::uint8_t> TakeBuffer(std::size_t bytes) {
        std::vector<std::uint8_t> buffer;
        {
            const std::scoped_lock lock(m_mutex);
            auto best = m_spare.end();
            for (auto spare = m_spare.begin(); spare != m_spare.end(); ++spare) {
                if (spare->capacity() >= bytes && (best == m_spare.end() || spare->capacity() < best->capacity()))
                    best = spare;
            }
            if (best != m_spare.end()) {
                buffer = std::move(*best);
                m_spare.erase(best);
            }
        }
        buffer.reserve(bytes);
        return buffer;
    }

private:
    // Two, so that one large page does not keep the next waiting on a busy machine.
    static constexpr int kThreads = 2;
    // Room for the buffer of a floor's page with its smaller copies on a large screen.
    static constexpr std::size_t kSpareBytes = 3 << 20;
    // A page kept as it is stored that takes more, as the people's on a large screen, is not unpacked here: held whole
    // beside the storage that the device makes for it, which a driver that draws on the processor fills at once, it
    // would stand twice in memory. It is unpacked as it goes to the device, a block of rows at a time, which takes a
    // few milliseconds of the drawing's thread, spread over the pictures that it goes up in.
    static constexpr std::size_t kLargestHeldWhole = 16 << 20;

    void Work() {
        std::unique_lock lock(m_mutex);
        while (!m_waiting.empty()) {
            Texture::Unpacked job = std::move(m_waiting.front());
            m_waiting.pop_front();
            m_current.push_back(job.number);
            lock.unlock();
            Unpack(job);
            lock.lock();
            std::erase(m_current, job.number);
            if (std::erase(m_cancelled, job.number) == 0) m_done.push_back(std::move(job));
        }
        --m_running;
    }

    /// Leaves `unpacked` off for a file that is missing or damaged, which the drawing then reads and reports.
    void Unpack(Texture::Unpacked& job) {
        std::optional<std::string> bytes = Files::Read(job.file);
        const std::optional<AtlasPage::Size> size = bytes ? AtlasPage::ReadSize(*bytes) : std::nullopt;
        if (!size) return;
        job.size = *size;
        // Blocks of a form other than the one asked for, as in a file put in another's place, are unpacked.
        job.blocks = size->blocks && job.deviceTakesBlocks && size->etc == job.etcWanted;
        job.etc = job.blocks && size->etc;
        const auto levelBytes = [&job](int level) {
            const int width = std::max(job.size.width >> level, 1), height = std::max(job.size.height >> level, 1);
            return job.blocks ? TextureBlocks::Bytes(width, height) : static_cast<std::size_t>(width) * height * 4;
        };
        const int last = std::min(job.skipped + job.levels, size->levels);
        for (int level = job.skipped; level < last; ++level)
            job.starts.push_back(job.starts.empty() ? 0 : job.starts.back() + levelBytes(level - 1));
        const std::size_t keptBytes = job.starts.empty() ? 0 : job.starts.back() + levelBytes(last - 1);
        job.keptBytes = keptBytes;
        if (job.blocks == size->blocks && keptBytes > kLargestHeldWhole) {
            job.packed = std::move(*bytes);
            job.unpacked = true;
            return;
        }
        // A page kept as it is stored, from its first level, is unpacked into its buffer at once: unpacked a block of
        // rows at a time, it would also be held whole inside the decompressor, and a block of it beside that.
        if (job.skipped == 0 && job.blocks == size->blocks) {
            job.pixels = TakeBuffer(size->Bytes());
            job.pixels.resize(size->Bytes());
            job.unpacked = AtlasPage::DecodeInto(*bytes, job.pixels);
            job.pixels.resize(keptBytes);
            return;
        }
        // At once at its size, as a buffer grown row by row would leave the heap the copies it outgrew.
        job.pixels = TakeBuffer(keptBytes);
        const auto keep = [&job](int level, int, int rows, const std::uint8_t* pixels) {
            if (level < job.skipped || level >= job.skipped + job.levels) return;
            const int width = std::max(job.size.width >> level, 1);
            const std::size_t bytes =
                job.blocks ? TextureBlocks::Bytes(width, rows) : static_cast<std::size_t>(width) * rows * 4;
            job.pixels.insert(job.pixels.end(), pixels, pixels + bytes);
        };
        job.unpacked = AtlasPage::DecodeRows(*bytes, job.skipped + job.levels, keep, job.blocks);
    }

    std::mutex m_mutex;
    std::deque<Texture::Unpacked> m_waiting, m_done;
    std::vector<std::uint64_t> m_current, m_cancelled;  // Being unpacked, and of those, no longer wanted.
    std::vector<std::vector<std::uint8_t>> m_spare;
    std::uint64_t m_numbers = 0;
    int m_running = 0;
};

Unpacker& TheUnpacker() {
    static auto& unpacker = *new Unpacker;  // Its thread may outlive the statics.
    return unpacker;
}

/// The unpacked file that is going to the device, some rows a picture, if any.
std::optional<Texture::Unpacked>& Uploading() {
    static auto& uploading = *new std::optional<Texture::Unpacked>;
    return uploading;
}

// The pictures that an unpacked file takes to go to the device while no other waits behind it.
constexpr std::size_t kUploadPictures = 4;

}  // namespace

Texture::Texture(int width, int height, TextureFormat format)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_format(format) {}

Texture::~Texture() {
    if (m_waiting != 0) TheUnpacker().Cancel(m_waiting);
    Unload();
    if (!m_file.empty()) std::erase(AllFiles(), this);
}

TexturePtr Texture::Create(int width, int height, TextureFormat format) {
    if (g_roomWanted)
        g_roomWanted(std::int64_t{std::max(width, 1)} * std::max(height, 1) * (format == TextureFormat::Color ? 4 : 1),
                     false);
    LetGoNow();
    TexturePtr texture(new Texture(width, height, format));
    const std::size_t bytes = static_cast<std::size_t>(texture->m_width) * texture->m_height * texture->BytesPerPixel();
    texture->m_pixels.reset(static_cast<std::uint8_t*>(std::calloc(bytes, 1)));
    if (!texture->m_pixels) throw std::bad_alloc();
    return texture;
}

TexturePtr Texture::CreateTarget(int width, int height) {
    TexturePtr texture(new Texture(width, height, TextureFormat::Color));
    texture->m_target = true;
    return texture;
}

TexturePtr Texture::FromPicture(const Picture& picture) {
    TexturePtr texture = Create(picture.width, picture.height);
    texture->Write(0, 0, picture.width, picture.height, picture.pixels.data(), picture.width * 4);
    return texture;
}

TexturePtr Texture::FromFile(std::filesystem::path file) {
    const auto [width, height, blocks, etc, levels] = FileSize(file);
    TexturePtr texture(new Texture(width, height, TextureFormat::Color));
    texture->m_fileBlocks = blocks;
    if (file.extension() == ".page") {
        texture->m_page = true;
        std::filesystem::path light = file;
        light.replace_extension().concat(AtlasPage::kLightEnding);
        const auto [lightWidth, lightHeight, lightBlocks, lightEtc, lightLevels] = FileSize(light);
        // Only an exact copy will do: the sprites' places are taken from the page's size.
        if (lightWidth * 3 == width * 2 && lightHeight * 3 == height * 2) {
            texture->m_lightFile = std::move(light);
            texture->m_lightWidth = lightWidth;
            texture->m_lightHeight = lightHeight;
            texture->m_lightBlocks = lightBlocks;
        }
    }
    texture->m_file = std::move(file);
    AllFiles().push_back(texture.get());
    return texture;
}

bool Texture::Light() const {
    return g_light && !m_lightFile.empty();
}

void Texture::ShowAt(float pixelsPerUnit) {
    const bool light = pixelsPerUnit <= kMostPixelsAUnitForLight;
    if (light == g_light) return;
    g_light = light;
    for (Texture* texture : std::vector(LoadedFiles())) {
        if (texture->m_lightLoaded != texture->Light()) texture->Unload();
    }
}

void Texture::Write(int x, int y, int width, int height, const void* pixels, int pitch) {
    if (width <= 0 || height <= 0) return;
    if (!m_pixels || x < 0 || y < 0 || x + width > m_width || y + height > m_height) {
        throw std::out_of_range("pixels written outside a texture");
    }
    const std::size_t bytes = BytesPerPixel();
    for (int row = 0; row < height; ++row) {
        std::uint8_t* target = &m_pixels[(static_cast<std::size_t>(y + row) * m_width + x) * bytes];
        std::memcpy(target, static_cast<const std::uint8_t*>(pixels) + std::ptrdiff_t{row} * pitch, width * bytes);
        if (m_format == TextureFormat::Color) Premultiply(target, width);
    }
    MarkStale({x, y, x + width, y + height});
    ++m_writes;
}

void Texture::ForgetFiles() {
    for (Texture* texture : AllFiles()) {
        texture->Unload();
        texture->m_drawnSmall = false;
        texture->m_mostPixelsATexel = 0;
        texture->m_sampled = 0;
    }
    for (const SpareStorage& spare : Spares()) DeleteSpare(spare);
    Spares().clear();
}

void Texture::Unload(bool forAnother) {
    // Given up, it no longer wants what it asked for ahead.
    if (m_waiting != 0) TheUnpacker().Cancel(std::exchange(m_waiting, 0));
    // Given up for another, as a far floor's page is, it takes its smaller copies again only once drawn small again
    // (another screen may have drawn it so): read again for the tower, it fits the storage that a page drawn at its
    // size leaves, rather than making storage of its own beside it.
    if (forAnother) m_drawnSmall = false;
    if (Uploading() && Uploading()->texture == this) {
        TheUnpacker().GiveBack(Uploading()->pixels);
        Uploading().reset();
    }
    if (m_name != 0 && m_target) --g_targetsOnDevice;
    if (m_name != 0 && m_context == GraphicsDevice::Context()) {
        if (forAnother && !m_target && !m_file.empty()) {
            std::vector<SpareStorage>& spares = Spares();
            if (spares.size() == kMostSpares) {
                DeleteSpare(spares.front());
                spares.erase(spares.begin());
            }
            spares.push_back({.name = m_name,
                              .context = m_context,
                              .width = m_deviceWidth,
                              .height = m_deviceHeight,
                              .levels = m_deviceLevels,
                              .format = StorageFormat(),
                              .since = g_picture});
        } else {
            glDeleteTextures(1, &m_name);
        }
    }
    if (std::exchange(m_name, 0) != 0) std::erase(LoadedFiles(), this);
    KeepOnceWanted();
}

void Texture::Bind(bool shrunk) {
    if (shrunk) WillBeShrunk();
    // Drawn before all of it is on the device, it goes there now.
    if (Uploading() && Uploading()->texture == this) FinishUpload(0);
    if (m_name == 0 || m_context != GraphicsDevice::Context() || m_levels < Levels() || m_lightLoaded != Light() ||
        WantedSkip() < m_skipped) {
        Allocate();
    } else {
        glBindTexture(GL_TEXTURE_2D, m_name);
    }
    for (const StaleBlock& block : m_stale) UploadBlock(block);
    m_stale.clear();

    if (std::exchange(m_shrunk, shrunk) != shrunk) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, shrunk ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    }
    m_lastDrawn = g_picture;
}

unsigned Texture::DeviceName() {
    if (Uploading() && Uploading()->texture == this) FinishUpload(0);
    if (m_name == 0 || m_context != GraphicsDevice::Context()) Allocate();
    return m_name;
}

void Texture::Prepare() {
    if (GraphicsDevice::Context() == 0) return;
    KeepOnceWanted();
    // Whatever size it is about to be drawn at, the moment it is made ready for should not wait for a read.
    WillBeDrawnAt(std::numeric_limits<float>::infinity());
    Bind(m_shrunk);
}

void Texture::PrepareSoon(bool drawnSmall) {
    if (GraphicsDevice::Context() == 0) return;
    KeepOnceWanted();
    WillBeDrawnAt(std::numeric_limits<float>::infinity());
    if (!m_page) {
        if (drawnSmall) WillBeShrunk();
        return Prepare();
    }
    // The levels that it will have once it is marked as drawn small, which it is only when they are in place, so
    // that what is drawn in the meantime is not read again for them.
    const int levels = drawnSmall && HasSmallerCopies() ? AtlasPage::kLevels - WantedSkip() : Levels();
    const bool current = m_name != 0 && m_context == GraphicsDevice::Context() && m_levels >= levels &&
                         m_lightLoaded == Light() && WantedSkip() >= m_skipped;
    if (current || (m_waiting != 0 && m_waitingLevels >= levels)) return;
    // Asked for again with its smaller copies, as by another screen that draws it small, it is read with them.
    if (m_waiting != 0) TheUnpacker().Cancel(std::exchange(m_waiting, 0));
    // Reading and unpacking it take their memory before the device's copy does.
    if (g_roomWanted) g_roomWanted(WantedBytes(), true);
    m_waitingLevels = levels;
    const Source source = WantedSource();
    m_waiting = TheUnpacker().Add({.texture = this,
                                   .file = source.File(),
                                   .light = Light(),
                                   .drawnSmall = drawnSmall,
                                   .skipped = WantedSkip(),
                                   .levels = levels,
                                   .deviceTakesBlocks = source.blocks,
                                   .etcWanted = !source.etcFile.empty()});
}

void Texture::PutUnpackedInPlace() {
    if (GraphicsDevice::Context() == 0) return;
    if (Uploading()) return FinishUpload(TheUnpacker().Count() == 0 ? Uploading()->uploadBytes : 0);
    std::optional<Unpacked> ready = TheUnpacker().TakeDone();
    if (!ready) return;
    Texture& texture = *ready->texture;
    texture.m_waiting = 0;
    if (ready->drawnSmall && texture.HasSmallerCopies()) texture.WillBeShrunk();
    // What it is to be drawn from may have changed since, or it may have been drawn, and so read, already.
    const bool wanted = ready->unpacked && !(ready->blocks && ready->size.levels < ready->skipped + ready->levels) &&
                        ready->light == texture.Light() && ready->skipped == texture.WantedSkip() &&
                        ready->levels == texture.Levels() &&
                        ready->size.width >> ready->skipped == texture.TexelWidth() &&
                        ready->size.height >> ready->skipped == texture.TexelHeight();
    const bool current = texture.m_name != 0 && texture.m_context == GraphicsDevice::Context() &&
                         texture.m_levels >= texture.Levels() && texture.m_lightLoaded == texture.Light() &&
                         texture.WantedSkip() >= texture.m_skipped;
    if (!wanted || current) return;
    // Its storage is made now, and its rows go to the device over the next pictures, unless it is drawn first.
    texture.Allocate(&*ready);
    texture.m_lastDrawn = g_picture;
    const std::size_t bytes = ready->keptBytes;
    // Files that wait behind it, such as the pages of a screen about to open, are not held up.
    ready->uploadBytes = TheUnpacker().Count() == 0 ? (bytes + kUploadPictures - 1) / kUploadPictures : 0;
    Uploading() = std::move(ready);
    FinishUpload(Uploading()->uploadBytes);
}

void Texture::FinishUpload(std::size_t bytes) {
    std::optional<Unpacked>& uploading = Uploading();
    Texture& texture = *uploading->texture;
    glBindTexture(GL_TEXTURE_2D, texture.m_name);
    if (!texture.Upload(*uploading, bytes)) return;
    // Read at once, it is reported and drawn as any damaged file is.
    if (uploading->damaged) {
        uploading.reset();
        return texture.Allocate();
    }
    // Its buffer is kept for the next file, as the storage of a page given up is.
    // A file that went up alone, as a floor's page does while the tower scrolls, leaves its buffer for the next.
    if (uploading->uploadBytes != 0) TheUnpacker().GiveBack(uploading->pixels);
    uploading.reset();
}

int Texture::FilesWaiting() {
    return TheUnpacker().Count() + (Uploading() ? 1 : 0);
}

namespace {
int g_timesRoomGivenBack = 0;
int g_unpackedAsTheyWentUp = 0;
}  // namespace

bool Texture::GiveRoomBack() {
    if (FilesWaiting() > 0) return false;
    TheUnpacker().DropSpares();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    ++g_timesRoomGivenBack;
    return true;
}

int Texture::TimesRoomGivenBack() {
    return g_timesRoomGivenBack;
}

int Texture::PagesUnpackedAsTheyWentUp() {
    return g_unpackedAsTheyWentUp;
}

std::int64_t Texture::DeviceBytes(bool smallerCopies) const {
    if (m_name == 0 || m_context != GraphicsDevice::Context()) return 0;
    const std::int64_t bytes = std::int64_t{m_deviceWidth} * m_deviceHeight * (m_blocks ? 1 : BytesPerPixel());
    // The smaller copies add a third.
    return smallerCopies && m_levels > 1 ? bytes * 4 / 3 : bytes;
}

void Texture::CallWhenRoomIsWanted(void (*wanted)(std::int64_t bytes, bool ahead)) {
    g_roomWanted = wanted;
}

namespace {

/// Never destroyed itself, so that none is let go after the device as the program ends.
std::vector<std::shared_ptr<const void>>& LetGo() {
    static auto& letGo = *new std::vector<std::shared_ptr<const void>>;
    return letGo;
}

}  // namespace

void Texture::LetGoOnceSent(std::shared_ptr<const void> picture) {
    if (picture) LetGo().push_back(std::move(picture));
}

bool Texture::LettingGo() {
    return !LetGo().empty();
}

void Texture::LetGoNow() {
    // Taken out first: a texture that goes may take the device's memory for nothing, but no other is let go inside.
    while (LettingGo()) std::exchange(LetGo(), {}).clear();
}

std::uint64_t Texture::TargetsMade() {
    return g_targetsMade;
}

int Texture::TargetsOnDevice() {
    return g_targetsOnDevice;
}

int Texture::MostTargetsOnDevice() {
    return std::exchange(g_mostTargetsOnDevice, g_targetsOnDevice);
}

std::uint64_t Texture::FilesRead() {
    return g_filesRead;
}

std::uint64_t Texture::BytesUploaded() {
    return g_bytesUploaded;
}

std::uint64_t Texture::BytesWritten() {
    return g_bytesWritten;
}

std::vector<Texture::SampledPage> Texture::TakeSampled() {
    std::vector<SampledPage> pages;
    for (Texture* texture : LoadedFiles()) {
        const std::int64_t pixels = std::int64_t{texture->TexelWidth()} * texture->TexelHeight();
        // The smaller copies add a third.
        const std::int64_t levels = texture->m_levels > 1 ? 4 : 3;
        pages.push_back({.name = texture->m_file.filename().string(),
                         .pixels = std::exchange(texture->m_sampled, 0),
                         .resident = pixels * (texture->m_blocks ? 1 : 4) * levels / 3,
                         .asBlocks = pixels * levels / 3,
                         .asPixels = pixels * 4 * levels / 3});
    }
    return pages;
}

void Texture::GiveUpUnlessDrawn() {
    if (m_file.empty() || m_name == 0 || m_giveUpFrom != 0) return;
    m_giveUpFrom = g_picture;
    ++g_givingUp;
}

void Texture::KeepOnceWanted() {
    if (std::exchange(m_giveUpFrom, 0) != 0) --g_givingUp;
}

void Texture::BeginPicture() {
    ++g_picture;
    if (g_givingUp > 0) {
        for (Texture* texture : std::vector(LoadedFiles())) {
            if (texture->m_giveUpFrom == 0) continue;
            const bool drawn = texture->m_lastDrawn > texture->m_giveUpFrom;
            if (!drawn && g_picture - texture->m_giveUpFrom < kPicturesToGiveUp) continue;
            texture->m_giveUpFrom = 0;
            --g_givingUp;
            if (!drawn) texture->Unload();
        }
    }
    std::erase_if(Spares(), [](const SpareStorage& spare) {
        if (spare.since >= g_picture - kSparePictures) return false;
        DeleteSpare(spare);
        return true;
    });
}

unsigned Texture::StorageFormat() const {
    if (m_blocks) return m_etc ? GL_COMPRESSED_RGBA8_ETC2_EAC : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    return m_format == TextureFormat::Color ? GL_RGBA8 : GL_R8;
}

namespace {

/// What a page takes of the budget.
std::int64_t BudgetedBytes(const Texture& texture, bool blocks) {
    return std::int64_t{texture.TexelWidth()} * texture.TexelHeight() * (blocks ? 1 : 4);
}

}  // namespace

Texture::Source Texture::WantedSource() const {
    const bool light = Light();
    const std::filesystem::path& file = light ? m_lightFile : m_file;
    const bool blocks = light ? m_lightBlocks : m_fileBlocks;
    if (!blocks || GraphicsDevice::TakesBlocks()) return {.file = &file, .blocks = blocks};
    if (!GraphicsDevice::TakesEtcBlocks()) return {.file = &file};
    const auto etcFile = [](std::filesystem::path of) { return of.replace_extension().concat(AtlasPage::kEtcEnding); };
    if (!std::exchange(m_etcLooked, true)) {
        // Only a copy in that form, of the same size and with as many levels, will do, as for the light copy.
        const auto same = [&etcFile](const std::filesystem::path& of, int width, int height) {
            const FileShape shape = FileSize(etcFile(of));
            return shape.blocks && shape.etc && shape.width == width && shape.height == height &&
                   shape.levels >= FileSize(of).levels;
        };
        m_fileEtc = m_fileBlocks && same(m_file, m_width, m_height);
        m_lightEtc = m_lightBlocks && !m_lightFile.empty() && same(m_lightFile, m_lightWidth, m_lightHeight);
    }
    if (!(light ? m_lightEtc : m_fileEtc)) return {.file = &file};
    return {.file = &file, .etcFile = etcFile(file), .blocks = true};
}

std::int64_t Texture::WantedBytes() const {
    const bool blocks = WantedSource().blocks;
    return std::int64_t{TexelWidth()} * TexelHeight() * (blocks ? 1 : BytesPerPixel());
}

std::int64_t Texture::RoomUnderBudget() {
    std::int64_t total = 0;
    for (const Texture* texture : LoadedFiles()) total += BudgetedBytes(*texture, texture->m_blocks);
    return kFileByteBudget - total;
}

void Texture::MakeRoom() {
    std::vector<Texture*>& loaded = LoadedFiles();
    const auto bytes = [](const Texture* texture) { return BudgetedBytes(*texture, texture->m_blocks); };
    std::int64_t total = bytes(this);
    for (const Texture* texture : loaded) total += bytes(texture);

    std::ranges::stable_sort(loaded, {}, &Texture::m_lastDrawn);
    while (total > kFileByteBudget && !loaded.empty() && loaded.front()->m_lastDrawn < g_picture - kPicturesInUse) {
        total -= bytes(loaded.front());
        loaded.front()->Unload();
    }
    loaded.push_back(this);
}

int Texture::Levels() const {
    return m_drawnSmall && HasSmallerCopies() ? AtlasPage::kLevels - Skipped() : 1;
}

int Texture::WantedSkip() const {
    const int width = Light() ? m_lightWidth : m_width, height = Light() ? m_lightHeight : m_height;
    // Pages whose sides are multiples of 4 are stored with both smaller copies, each exactly half the one before.
    if (!m_page || m_mostPixelsATexel <= 0 || width % 4 != 0 || height % 4 != 0) return 0;
    // The texels of the file that one texel of the page has.
    const float density = static_cast<float>(width) / static_cast<float>(m_width);
    int skip = 0;
    while (skip + 1 < AtlasPage::kLevels && density / static_cast<float>(2 << skip) >= m_mostPixelsATexel) ++skip;
    return skip;
}

void Texture::Allocate(const Unpacked* ready) {
    // Nothing takes the device's memory beside pictures that wait to go.
    LetGoNow();
    // Drawn before a read asked for ahead with the smaller copies has gone up, the page is read now with them, as it
    // was asked for: read without, it would be read again in the first frame that draws it small.
    if (!ready && m_waiting != 0 && m_waitingLevels > Levels() && HasSmallerCopies()) WillBeShrunk();
    Unload();
    if (!m_target && g_roomWanted) g_roomWanted(WantedBytes(), false);
    if (m_waiting != 0 && !ready) TheUnpacker().Cancel(std::exchange(m_waiting, 0));
    m_context = GraphicsDevice::Context();
    m_skipped = WantedSkip();
    m_lightLoaded = Light();
    // A file is read first, as a page held in blocks is kept so on a device that takes them.
    const Source source = WantedSource();
    const std::filesystem::path& file = source.File();
    std::optional<std::string> bytes;
    if (!m_file.empty()) {
        ++g_filesRead;
        if (!ready) bytes = Files::Read(file);
    }
    const std::optional<AtlasPage::Size> pageSize = ready   ? std::optional(ready->size)
                                                    : bytes ? AtlasPage::ReadSize(*bytes)
                                                            : std::nullopt;
    m_blocks = ready ? ready->blocks
                     : pageSize && pageSize->blocks &&
                           (pageSize->etc ? GraphicsDevice::TakesEtcBlocks() : GraphicsDevice::TakesBlocks());
    m_etc = m_blocks && (ready ? ready->etc : pageSize->etc);
    if (!m_file.empty()) MakeRoom();

    const int levels = m_levels = Levels();
    m_deviceWidth = TexelWidth();
    m_deviceHeight = TexelHeight();
    const SpareStorage spare =
        m_file.empty() ? SpareStorage{} : TakeSpare(m_deviceWidth, m_deviceHeight, levels, StorageFormat());
    m_name = spare.name;
    m_deviceLevels = spare.name != 0 ? spare.levels : levels;
    if (m_name != 0) {
        glBindTexture(GL_TEXTURE_2D, m_name);
    } else {
        glGenTextures(1, &m_name);
        glBindTexture(GL_TEXTURE_2D, m_name);
        glTexStorage2D(GL_TEXTURE_2D, levels, StorageFormat(), m_deviceWidth, m_deviceHeight);
    }
    // Storage kept from another page may have more levels than this one fills.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    m_shrunk = false;
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, axis, GL_CLAMP_TO_EDGE);
    if (m_format == TextureFormat::Coverage) {
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        }
    }
    if (m_target) {
        g_mostTargetsOnDevice = std::max(g_mostTargetsOnDevice, ++g_targetsOnDevice);
        ++g_targetsMade;
        ++m_writes;
        return;
    }
    if (m_file.empty()) {
        m_stale.assign(1, {0, 0, m_width, m_height});
        return;
    }

    if (ready) return;
    if (pageSize && LoadPage(*bytes, levels)) return;
    std::optional<Picture> picture = bytes && !pageSize ? Picture::Decode(*bytes) : std::nullopt;
    if (!picture || picture->width != TexelWidth() || picture->height != TexelHeight()) {
        Log::Error("The picture {} is missing or damaged", file.string());
        // A damaged copy in the other form of blocks is left for the page itself, which is unpacked in its place.
        if (!source.etcFile.empty()) {
            (m_lightLoaded ? m_lightEtc : m_fileEtc) = false;
            return Allocate();
        }
        picture.emplace(TexelWidth(), TexelHeight());
        if (m_blocks) {
            // Blocks of zeros are transparent. In the other form, the colours of such blocks are lifted a little
            // above nothing; a block whose codes all take the colour down is clear.
            for (int level = 0; level < levels; ++level) {
                const int width = std::max(TexelWidth() >> level, 1), height = std::max(TexelHeight() >> level, 1);
                std::vector<std::uint8_t> clear(TextureBlocks::Bytes(width, height));
                for (std::size_t at = 12; m_etc && at < clear.size(); at += TextureBlocks::kBlockBytes)
                    clear[at] = clear[at + 1] = 0xff;
                glCompressedTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, StorageFormat(),
                                          static_cast<GLsizei>(clear.size()), clear.data());
            }
            return;
        }
    }
    auto* pixels = reinterpret_cast<std::uint8_t*>(picture->pixels.data());
    Premultiply(pixels, picture->pixels.size());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture->width, picture->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (levels > 1) glGenerateMipmap(GL_TEXTURE_2D);
}

/// A packaged page is stored premultiplied, with its smaller copies, and goes to the device a block of rows at a time.
/// False if it is damaged.
bool Texture::LoadPage(std::string_view bytes, int levels) {
    const std::optional<AtlasPage::Size> size = AtlasPage::ReadSize(bytes);
    if (!size || size->width >> m_skipped != TexelWidth() || size->height >> m_skipped != TexelHeight() ||
        size->levels <= m_skipped || (m_blocks && size->levels < m_skipped + levels)) {
        return false;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto upload = [&](int level, int top, int rows, const std::uint8_t* pixels) {
        if (level < m_skipped) return;
        const int width = std::max(size->width >> level, 1);
        if (m_blocks) {
            glCompressedTexSubImage2D(GL_TEXTURE_2D, level - m_skipped, 0, top, width, rows, StorageFormat(),
                                      static_cast<GLsizei>(TextureBlocks::Bytes(width, rows)), pixels);
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, level - m_skipped, 0, top, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        }
    };
    if (m_skipped == 0 && m_blocks == size->blocks && Unpacker::Keeps(size->Bytes())) {
        // A page of a floor's size, as one read ahead, at once into a buffer kept for pages: unpacked a block of rows
        // at a time, it would also be held inside the decompressor as far as the levels drawn, and a block of it
        // beside that. A larger one, of which the decompressor holds less when its smaller copies are not drawn,
        // goes so.
        std::vector<std::uint8_t> buffer = TheUnpacker().TakeBuffer(size->Bytes());
        buffer.resize(size->Bytes());
        const bool unpacked = AtlasPage::DecodeInto(bytes, buffer);
        std::size_t from = 0;
        for (int level = 0; unpacked && level < std::min(levels, size->levels); ++level) {
            const int width = std::max(size->width >> level, 1), height = std::max(size->height >> level, 1);
            upload(level, 0, height, buffer.data() + from);
            from += m_blocks ? TextureBlocks::Bytes(width, height) : static_cast<std::size_t>(width) * height * 4;
        }
        TheUnpacker().GiveBack(buffer);
        if (!unpacked) return false;
    } else if (!AtlasPage::DecodeRows(bytes, m_skipped + levels, upload, m_blocks)) {
        return false;
    }
    if (size->levels < m_skipped + levels) glGenerateMipmap(GL_TEXTURE_2D);
    return true;
}

bool Texture::Upload(Unpacked& ready, std::size_t bytes) const {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!ready.packed.empty()) {
        if (!ready.reader) {
            ready.reader = std::make_unique<AtlasPage::RowReader>(ready.packed, ready.skipped + ready.levels, m_blocks);
            ++g_unpackedAsTheyWentUp;
        }
        const bool read = ready.reader->Read(bytes, [&](int level, int top, int rows, const std::uint8_t* pixels) {
            if (level < ready.skipped) return;
            const int width = std::max(ready.size.width >> level, 1);
            if (m_blocks) {
                glCompressedTexSubImage2D(GL_TEXTURE_2D, level - ready.skipped, 0, top, width, rows, StorageFormat(),
                                          static_cast<GLsizei>(TextureBlocks::Bytes(width, rows)), pixels);
                g_bytesUploaded += TextureBlocks::Bytes(width, rows);
            } else {
                glTexSubImage2D(GL_TEXTURE_2D, level - ready.skipped, 0, top, width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                                pixels);
                g_bytesUploaded += std::uint64_t{4} * width * rows;
            }
        });
        ready.damaged = !read;
        if (read && !ready.reader->Done()) return false;
        if (read && ready.size.levels < ready.skipped + ready.levels) glGenerateMipmap(GL_TEXTURE_2D);
        return true;
    }
    std::size_t sent = 0;
    for (; ready.uploadLevel < ready.levels; ++ready.uploadLevel, ready.uploadRow = 0) {
        const int level = ready.uploadLevel;
        const int width = std::max(TexelWidth() >> level, 1), height = std::max(TexelHeight() >> level, 1);
        const auto index = static_cast<std::size_t>(level);
        const std::size_t start = index < ready.starts.size() ? ready.starts[index] : ready.pixels.size();
        const std::size_t end = index + 1 < ready.starts.size() ? ready.starts[index + 1] : ready.pixels.size();
        // The file may hold fewer copies than are drawn: those it lacks are made from the first.
        if (end - start != (m_blocks ? TextureBlocks::Bytes(width, height) : std::size_t{4} * width * height)) {
            glGenerateMipmap(GL_TEXTURE_2D);
            ready.uploadLevel = ready.levels;
            return true;
        }
        const std::uint8_t* const pixels = ready.pixels.data() + start;
        // Blocks are four rows high.
        const int step = m_blocks ? 4 : 1;
        const std::size_t stepBytes = m_blocks ? TextureBlocks::Bytes(width, 4) : std::size_t{4} * width;
        while (ready.uploadRow < height) {
            if (bytes != 0 && sent >= bytes) return false;
            const int stepsLeft = (height - ready.uploadRow + step - 1) / step;
            const int steps =
                bytes == 0 ? stepsLeft : std::clamp(static_cast<int>((bytes - sent) / stepBytes), 1, stepsLeft);
            const int top = ready.uploadRow, rows = std::min(steps * step, height - top);
            const std::uint8_t* from = pixels + static_cast<std::size_t>(top / step) * stepBytes;
            if (m_blocks) {
                const auto size = static_cast<GLsizei>(TextureBlocks::Bytes(width, rows));
                glCompressedTexSubImage2D(GL_TEXTURE_2D, level, 0, top, width, rows, StorageFormat(), size, from);
                sent += static_cast<std::size_t>(size);
                g_bytesUploaded += static_cast<std::uint64_t>(size);
            } else {
                glTexSubImage2D(GL_TEXTURE_2D, level, 0, top, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, from);
                sent += std::size_t{4} * width * rows;
                g_bytesUploaded += std::uint64_t{4} * width * rows;
            }
            ready.uploadRow = top + rows;
        }
    }
    return true;
}

void Texture::MarkStale(StaleBlock block) {
    const auto joined = [](const StaleBlock& a, const StaleBlock& b) {
        return StaleBlock{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                          std::max(a.bottom, b.bottom)};
    };
    // What joining two blocks sends that neither holds.
    const auto waste = [&joined](const StaleBlock& a, const StaleBlock& b) {
        return joined(a, b).Area() - a.Area() - b.Area();
    };
    // A block beside another, as glyphs drawn one after another along a row are, goes with it where that sends little
    // more than the two: a few pixels of the gap between them and of their different heights.
    for (auto other = m_stale.begin(); other != m_stale.end();) {
        if (waste(block, *other) > std::max<std::int64_t>(kStaleLeeway, (block.Area() + other->Area()) / 4)) {
            ++other;
            continue;
        }
        block = joined(block, *other);
        m_stale.erase(other);
        other = m_stale.begin();
    }
    m_stale.push_back(block);
    // Past a few, each upload costing the driver a call of its own, the two whose joining wastes least go as one.
    while (m_stale.size() > kMostStaleBlocks) {
        std::pair<std::size_t, std::size_t> best{0, 1};
        for (std::size_t i = 0; i < m_stale.size(); ++i) {
            for (std::size_t j = i + 1; j < m_stale.size(); ++j) {
                if (waste(m_stale[i], m_stale[j]) < waste(m_stale[best.first], m_stale[best.second])) best = {i, j};
            }
        }
        m_stale[best.first] = joined(m_stale[best.first], m_stale[best.second]);
        m_stale.erase(m_stale.begin() + static_cast<std::ptrdiff_t>(best.second));
    }
}

void Texture::UploadBlock(const StaleBlock& block) const {
    const std::size_t bytes = BytesPerPixel();
    g_bytesWritten += static_cast<std::uint64_t>(block.Area()) * bytes;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, m_width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, block.left, block.top, block.right - block.left, block.bottom - block.top,
                    m_format == TextureFormat::Color ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE,
                    m_pixels.get() + (static_cast<std::size_t>(block.top) * m_width + block.left) * bytes);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}
