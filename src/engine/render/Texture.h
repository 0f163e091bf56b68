#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Picture.h"

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

enum class TextureFormat {
    Color,     ///< Four bytes a pixel, straight alpha.
    Coverage,  ///< One byte a pixel: the alpha of a white picture.
    Distance,  ///< One byte a pixel: a distance field, 128 on the contour and higher inside. See Vertex::edge.
};

/// A picture that meshes are drawn with. Texture coordinates run from (0, 0) at the top left to (1, 1) at the bottom
/// right. It goes to the graphics device when it is first drawn, so making and writing one needs no device.
class Texture {
public:
    /// A transparent texture, to be filled by Write.
    static TexturePtr Create(int width, int height, TextureFormat format = TextureFormat::Color);
    static TexturePtr FromPicture(const Picture& picture);
    /// A packaged atlas page (see AtlasPage) or a picture, read when its pixels are first needed. A damaged one is
    /// logged and draws nothing.
    static TexturePtr FromFile(std::filesystem::path file);
    /// A texture that only the device fills, by drawing into it (see Painter::PaintInto). Its pixels are lost with
    /// the device's context.
    static TexturePtr CreateTarget(int width, int height);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    /// The size that texture coordinates are measured in: for a packaged page, that of the page itself even while its
    /// light copy is what the device holds.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// The pixels that the device holds, or will hold once the texture is next drawn.
    int TexelWidth() const { return (Light() ? m_lightWidth : m_width) >> Skipped(); }
    int TexelHeight() const { return (Light() ? m_lightHeight : m_height) >> Skipped(); }
    TextureFormat Format() const { return m_format; }
    /// Made by CreateTarget: only the device fills it.
    bool IsTarget() const { return m_target; }

    /// Replaces a block of pixels, given top row first with `pitch` bytes from one row to the next.
    void Write(int x, int y, int width, int height, const void* pixels, int pitch);
    /// Frees the device's copy; it is made again if the texture is drawn again. With `forAnother`, its storage is left
    /// for a dozen pictures to the next page of its size that is made, as when a page gives its place up to another.
    void Unload(bool forAnother = false);
    /// Lets the device's copy of a packaged page go once some pictures have been drawn without it, as for the pages of
    /// a show or a screen that has closed, which would otherwise stand until the budget wanted their room: one drawn
    /// again meanwhile, by a screen that still shows it, keeps its copy, and so does one asked for again (Prepare,
    /// PrepareSoon), as by a screen that is about to show it.
    void GiveUpUnlessDrawn();
    /// Frees the device's copy of every texture read from a file, with what was asked for ahead and the storage kept
    /// for the next page, and forgets how small and how large each has been drawn: the files are then as a process
    /// that has just started finds them. For a process that plays one game after another, as the tests do.
    static void ForgetFiles();
    /// Goes up each time the pixels are written, so that a picture made with this texture can tell that it is stale.
    std::uint64_t Writes() const { return m_writes; }
    /// Puts the device's copy in place now, when there is a current context, so that the first draw does not wait for
    /// a page to be read: the whole page, even one so far drawn only small. Nothing without a context.
    void Prepare();
    /// The same, without holding up the frame: a packaged file is read and unpacked away from the drawing, and goes to
    /// the device at the start of later pictures (see PutUnpackedInPlace). With `drawnSmall`, it
    /// comes with its smaller copies; until then, drawing goes on from the copy already there, or reads the file at
    /// once, as ever, if there is none. Nothing without a context.
    void PrepareSoon(bool drawnSmall = false);

    // For the renderer.

    /// Packaged art is often drawn far smaller than it is stored. Atlas pages are spaced for two halvings.
    bool HasSmallerCopies() const { return !m_file.empty() && m_width >= 4 && m_height >= 4; }
    /// Gives the texture its smaller copies from now on. A page gets them only once it is drawn small: most pages are
    /// only ever drawn near their own size, and the copies add a third to their memory.
    void WillBeShrunk() { m_drawnSmall = true; }
    /// Tells the most screen pixels that one texel of the page, at its full size, covers where it is drawn. A
    /// packaged page that is only ever drawn at half its size or less is read from its smaller copies alone, which
    /// are all that such drawing reads; it is read again, whole, once something on it is drawn larger.
    void WillBeDrawnAt(float pixelsATexel) { m_mostPixelsATexel = std::max(m_mostPixelsATexel, pixelsATexel); }
    /// Brings the device's copy up to date and binds it.
    void Bind(bool shrunk);
    /// Files that have not been drawn for some pictures give up their room when others need it.
    static void BeginPicture();
    /// Puts on the device the next file that PrepareSoon has had unpacked, if one is ready: a quarter of it a picture
    /// while no other file is asked for, else the whole of it in one. One drawn before all of it is there has the rest
    /// put there then. For the start of a frame, with a current context.
    static void PutUnpackedInPlace();
    /// The files that PrepareSoon has asked for and that are not on the device yet.
    static int FilesWaiting();
    /// How many bytes the pages on the device leave of their budget (see MakeRoom), which may be less than nothing:
    /// where a picture held in case it is wanted again, such as a screen's while it settles, can stand beside them
    /// without raising the most memory that the process takes, which is reached where they fill it.
    static std::int64_t RoomUnderBudget();
    /// Gives the system back the buffers kept for the next file to be unpacked and the free room inside the heaps,
    /// which the reading, the unpacking and the scene leave there as they come and go. Memory given back pauses all of
    /// a software renderer's threads while they paint, and the buffers are wanted again for the next file: for a
    /// moment when nothing is being painted or read, such as a screen that has stood still for a while. Nothing, and
    /// false, while files are waiting.
    static bool GiveRoomBack();
    /// Tells `wanted` each time a texture other than a target takes memory for its pixels (a page read, a picture
    /// made), before it does, and as a page is asked for ahead (PrepareSoon), whose reading and unpacking take memory
    /// first, with about how many bytes: what is kept only in case it is wanted again, such as the picture that the
    /// last window's fade was painted into, gives its room up then rather than stand beside the new one. `ahead` tells
    /// a page asked for ahead, which its readers take the memory for over the frames after this one.
    static void CallWhenRoomIsWanted(void (*wanted)(std::int64_t bytes, bool ahead));
    /// Keeps a picture that is no longer wanted until the next whole view (the screen's frame, or a capture) has been
    /// sent, and lets it go then, while the device paints it (`LetGoNow`), or before anything next takes memory for
    /// pixels (a texture, on the device or not; the buffers that the painter draws into): a
    /// renderer that paints on the processor gives a picture as large as the screen back to the system for half a
    /// millisecond or more, which the step that asked for its room would otherwise spend.
    static void LetGoOnceSent(std::shared_ptr<const void> picture);
    /// Whether any is waiting to go so.
    static bool LettingGo();
    static void LetGoNow();
    /// How many times GiveRoomBack has given the room back.
    static int TimesRoomGivenBack();
    /// How many pages read ahead have been unpacked a block of rows at a time as they went to the device, being too
    /// large to hold whole beside their storage there.
    static int PagesUnpackedAsTheyWentUp();
    /// What the device's copy holds now, in bytes, with its smaller copies or without them: 0 when it has none.
    std::int64_t DeviceBytes(bool smallerCopies = true) const;
    /// Packaged pages are drawn from their light copies while the screen shows at most one pixel a design unit, and
    /// from the pages themselves once it shows more. Those already on the device are read again when that changes.
    static void ShowAt(float pixelsPerUnit);
    /// For a target: its name on the device, made if there is none yet on the current context.
    unsigned DeviceName();
    /// How the device's copy holds its pixels (GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_RGBA8_ETC2_EAC, GL_RGBA8
    /// or GL_R8) and how many levels it has, as of the last time it was bound: what a way of drawing it is made for.
    unsigned DeviceFormat() const { return StorageFormat(); }
    int DeviceLevels() const { return m_levels; }
    /// How many times so far a file's pixels have been read onto the device, a page read again for its smaller copies
    /// included: what a moment of play should not wait for.
    static std::uint64_t FilesRead();
    /// How many pictures that are painted into (targets) have taken their memory on the device so far: a software
    /// renderer fills it as it takes it, which costs a frame milliseconds.
    static std::uint64_t TargetsMade();
    /// How many targets have their device copies now.
    static int TargetsOnDevice();
    /// The most that have had them at once since the last call.
    static int MostTargetsOnDevice();
    /// How many bytes written with Write have gone to the device so far.
    static std::uint64_t BytesWritten();
    /// How many bytes of pages asked for ahead (PrepareSoon) have gone to the device so far, as they go up over the
    /// pictures after the one that made their storage, or the rest at once where drawn first.
    static std::uint64_t BytesUploaded();

    /// For finding out which pages a moment samples, and how much of each: while counting is on, the painter tells
    /// each batch's screen pixels (overlaps counted each time) to its texture. Off, it costs a test a batch.
    static bool CountingSamples() { return s_counting; }
    static void CountSamples(bool on) { s_counting = on; }
    void Sampled(double pixels) { m_sampled += pixels; }
    /// A page's file name, its screen pixels since the last call, and what its device copy holds now, in bytes, and
    /// would hold in blocks and in four bytes a pixel; the count starts again from nothing.
    struct SampledPage {
        std::string name;
        double pixels = 0;
        std::int64_t resident = 0, asBlocks = 0, asPixels = 0;
    };
    static std::vector<SampledPage> TakeSampled();

    /// A file that PrepareSoon has had read and unpacked.
    struct Unpacked;

private:
    Texture(int width, int height, TextureFormat format);
    int BytesPerPixel() const { return m_format == TextureFormat::Color ? 4 : 1; }
    /// The bytes that the device's copy takes at its size, as the budget counts them, before it is read: a page held
    /// in blocks takes a quarter of its pixels' bytes on a device that takes blocks.
    std::int64_t WantedBytes() const;
    bool Light() const;
    /// The file that the device's copy is read from as things stand, and whether it is kept in blocks as stored: the
    /// page or its light copy, or the copy of either in the other form of blocks on a device that takes only those.
    struct Source {
        const std::filesystem::path* file;
        std::filesystem::path etcFile;  // Set where that is the one.
        bool blocks = false;
        const std::filesystem::path& File() const { return etcFile.empty() ? *file : etcFile; }
    };
    Source WantedSource() const;
    int Levels() const;
    /// How many of the largest levels of a packaged page the device's copy leaves out, or will once it is next read.
    int Skipped() const { return m_name != 0 ? m_skipped : WantedSkip(); }
    int WantedSkip() const;
    void Allocate(const Unpacked* ready = nullptr);
    /// Puts the next rows of `ready` on the device, some `bytes` of them (all with 0): true once all are there.
    bool Upload(Unpacked& ready, std::size_t bytes) const;
    /// Goes on with the file that is going to the device, and lets it go once all is there.
    static void FinishUpload(std::size_t bytes);
    void MakeRoom();
    /// Takes back a letting go that GiveUpUnlessDrawn set, if any.
    void KeepOnceWanted();
    bool LoadPage(std::string_view bytes, int levels);
    /// A block of the written pixels that the device's copy does not have yet, right and bottom excluded.
    struct StaleBlock {
        int left, top, right, bottom;
        std::int64_t Area() const { return std::int64_t{right - left} * (bottom - top); }
    };
    /// Adds a written block to those that go to the device when it is next drawn.
    void MarkStale(StaleBlock block);
    void UploadBlock(const StaleBlock& block) const;
    /// How the device holds it: GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_RGBA8_ETC2_EAC, GL_RGBA8 or GL_R8.
    unsigned StorageFormat() const;

    int m_width;
    int m_height;
    TextureFormat m_format;
    std::filesystem::path m_file;
    std::filesystem::path m_lightFile;  // Empty when there is no light copy.
    int m_lightWidth = 0;
    int m_lightHeight = 0;
    bool m_fileBlocks = false, m_lightBlocks = false;  // The page, or its light copy, is held in blocks.
    // Whether the page, and its light copy, have a copy in the other form of blocks beside them, of the same size:
    // looked for once, on a device that takes those and not the page's own.
    mutable bool m_etcLooked = false, m_fileEtc = false, m_lightEtc = false;
    bool m_lightLoaded = false;  // Which of the two the device's copy was read from.
    // Premultiplied; none for a file, which can be read again. Taken zeroed from the system, so that what is never
    // written, as most of a page of glyphs long is, takes no memory: a vector fills all of it as it is made.
    struct Freed {
        void operator()(std::uint8_t* pixels) const { std::free(pixels); }
    };
    std::unique_ptr<std::uint8_t[], Freed> m_pixels;
    // What goes to the device on the next Bind: a few blocks, so that a glyph or two written into a large page send
    // only their own pixels, not every row between them.
    std::vector<StaleBlock> m_stale;
    unsigned m_name = 0;
    unsigned m_context = 0;
    bool m_shrunk = false;
    bool m_drawnSmall = false;
    bool m_page = false;  // A packaged page, which has its smaller copies at hand.
    float m_mostPixelsATexel = 0;
    int m_skipped = 0;                          // Those of the device's copy.
    int m_levels = 1;                           // Those of the device's copy.
    int m_deviceWidth = 0, m_deviceHeight = 0;  // The size of the device's copy.
    int m_deviceLevels = 1;                     // The levels of its storage, which it may fill only in part.
    std::int64_t m_lastDrawn = 0;
    std::uint64_t m_writes = 0;
    bool m_target = false;
    bool m_blocks = false;  // The device's copy is held in blocks, as the page is stored.
    bool m_etc = false;     // Those blocks are of the other form.
    double m_sampled = 0;
    std::uint64_t m_waiting = 0;    // The number of the unpacking that PrepareSoon asked for, while it is not in place.
    int m_waitingLevels = 1;        // The levels that it asked for.
    std::int64_t m_giveUpFrom = 0;  // The picture from which GiveUpUnlessDrawn counts, or 0.

    static inline bool s_counting = false;
};
