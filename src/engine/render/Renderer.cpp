#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/render/Clipping.h"
#include "engine/render/Graphic.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Painter.h"
#include "engine/render/SceneWalk.h"
#include "engine/render/Texture.h"
#include "engine/scene/Stage.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutSource.h"

namespace {

constexpr Color kBackground = Color::Black();
constexpr int kLargestCapture = 4096;
constexpr float kLeastVisibleAlpha = 0.002f;
// Beyond this share of the screen changing under a window, its kept picture is no cheaper than drawing it all.
constexpr float kMostRedrawnUnder = 0.5f;
// Up to this share of the screen, what changed under a window is drawn over its kept picture in the frame itself,
// which costs a software renderer far less than painting the picture again first, a pass of its own. A road that
// scrolls or a town under a ceremony changes some 0.15 to 0.2 of it a frame: painted again, each such frame would
// cost the picture's pass as well.
constexpr float kMostPatchedUnder = 0.25f;
// Beyond that, up to this share, while nearly all of what changed since the picture was painted also changed since the
// frame before (`kMostSparedByPainting` spared at most), as a board's many figures, guests and glows do in place:
// painted into the picture, it would only change again over as much of it in the next frame, and the frame that paints
// it would cost the picture's pass besides.
constexpr float kMostPatchedMoving = 0.35f;
constexpr float kMostSparedByPainting = 0.25f;
// After so many frames in a row of drawing what changed over the kept picture, the picture is brought up to date.
constexpr int kMostFramesPatched = 8;
// Painting what has come to rest into the picture then pays only when it is this share of what is drawn over it:
// the pass paints all that changed, also what keeps moving and will be drawn over it again the next frame.
constexpr float kLeastRestingShare = 0.5f;
// What a pass of its own into the kept picture costs a renderer that paints on the processor, as the pixels that it
// would fill in that time, whatever the size of the screen: some 0.3 ms, beside 0.6 ms a screen at 720x1280 and 2 ms
// a screen at 1080x2400. What has come to rest over fewer pixels than this is not worth a pass while what moves
// beside it is drawn over the picture each frame all the same.
constexpr float kPixelsAPass = 400'000;
// Such a thing is drawn over the picture with what moves only while all of that stays within this share of the screen,
// short of `kMostPatchedMoving`: that leaves room for what begins to move beside them, as a piece that a press picks
// up and the bar below the board that tells of it, which would otherwise carry what is drawn over the picture past
// that bound, and have the largest of its areas, some layers deep, painted again in the frame after the press.
constexpr float kMostPatchedWithResting = 0.3f;
// A window over the kept picture that changes in no more than this share of it each frame, and in no more than so many
// of its graphics (a spinner, a timer; not the icons of a flight), joins the picture.
constexpr float kMostChangedOfAStillWindow = 0.25f;
constexpr std::size_t kMostChangedPartsOfAStillWindow = 8;
// Changes under a window far apart are brought up to date each on its own, in at most so many areas.
constexpr std::size_t kMostChangedAreas = 12;
constexpr std::size_t kMostChangesSorted = 48;
// A large graphic that solid ones partly hide is drawn only where they leave it showing, in at most so many pieces,
// when that spares at least this share of it, and it is at least this share of the view.
constexpr std::size_t kMostPieces = 8;
// Beyond that, up to this many while each piece more spares at least this share of the view.
constexpr std::size_t kMostPiecesAtAll = 32;
constexpr float kLeastSparedAPiece = 0.002f;
constexpr float kLeastSpared = 0.1f;
constexpr float kLeastCut = 0.04f;
// A screen that has changed too much to keep a picture of itself for this many frames in a row gives up the picture;
// where the pages on the device leave room for it beside them, it holds it for so many frames in all, as a window
// whose list scrolls into place as it first opens (some 0.8 s) stands then and is painted into it: taken anew, the
// device's memory for it would cost that frame milliseconds. A page read meanwhile takes its room (GiveUpWhatWaits).
constexpr int kMostKeptFailures = 30;
constexpr int kMostHeldFailures = 90;
// After so many frames in a row of changing over more than `kMostPatchedUnder` of the screen by moving, as a flung
// list does, or over more than `kMostPatchedMoving` of it at all, the picture is neither mended nor made until what it
// would show has changed less for this many frames in a row. What changes where it stands, as a board's figures,
// guests and glows do (some 0.24 to 0.29 of a phone's screen once its hint shows), is drawn over the picture: counted
// so, it would have the board drawn whole each frame for as long as they move. A change is by moving where at least
// `kLeastMovedOfRestless` of its area is that of graphics that came, went or moved by more than `kMostDriftInPlace`
// units a frame (a guest that bobs, a glow that pulses stay within it).
constexpr int kMostRestlessFrames = 8;
constexpr float kLeastMovedOfRestless = 0.5f;
constexpr float kMostDriftInPlace = 4;
constexpr int kLeastCalmFrames = 2;
// A group that fades in over a window's dim is painted into a layer of its own when what it draws covers at least this
// share of the screen; the layer is mended where the group changes over at most this share of it.
constexpr float kLeastLayered = 0.1f;
constexpr float kMostMendedOfALayer = 0.25f;
// The device's memory for a layer's picture costs a software renderer some milliseconds to take, as it fills it then:
// too many for the frame of a tap. So the last layer's picture is kept for the next window, and one as large as the
// screen is made ahead, in a light frame, on a screen that has stood still for so many frames without a window. A
// layer begun as its group came showing nothing waits so many frames for it to show.
constexpr int kLayerAheadFrames = 20;
// One that takes at most so many bytes is made ahead anywhere. A larger one, as a large phone's, only where the pages
// on the device leave room for it under their budget, as the board's do: not beside the pages of the tall tower, where
// the memory peaks. It stands only while they do, and is made again once the screen has stood still afterwards; the
// last layer's picture, where it does not fit so, is kept for so many frames after the last window has gone.
constexpr std::int64_t kMostBytesOfALayerAhead = 6'000'000;
constexpr int kLayerKeptFrames = 90;
// Where the pages leave no room for one as large as the screen but for one at least this share of its height, as the
// town's beside its own kept picture at 1080x2400, one as wide as the screen and as tall as they leave room for is made
// ahead: a window leaves a margin above and below it (the town's book some 0.15 of the screen), and its layer is only
// as large as what it draws.
constexpr float kLeastShareOfALayerAhead = 0.75f;
// A picture made or a page read of fewer bytes leaves the layer's picture be.
constexpr std::int64_t kLeastRoomOfALayer = 1'000'000;
constexpr int kMostLayerWaits = 4;
// What a draw call costs a software renderer, as the screens of pixels that it would fill in that time.
constexpr float kScreensACall = 0.03f;

/// What the tree would have drawn, in order.
struct Drawn {
    const Mesh* mesh;
    const Graphic* graphic;
    Affine transform;
    Rect localBounds;
    Color color;
    const Material* material;
    Rect clip;
    StencilState stencil;
    /// A plain quad over the whole view, inside no mask, so that nothing before it shows but through it.
    bool covers = false;
    /// One that covers and lets nothing through.
    bool opaque = false;
    /// Lets nothing through anywhere in `box`, the part of it in view.
    bool solid = false;
    /// The same once its faded group stands at an alpha of 1, as it is drawn blended back (see BlendsBack).
    bool solidUnfaded = false;
    Rect box;
    /// What of the view it surely lets nothing through in: `box` for one that is solid, or the part in view of the
    /// solid part of one that is not; empty for others.
    Rect hides;
    /// Wholly under later ones that are solid, so that it need not be drawn.
    bool hidden = false;
    /// The same, by those alone that lie under the next window's dim: what the kept picture shows of them does not
    /// hang on a window over them, as it opens or moves.
    bool hiddenUnder = false;
    /// The place of the next one that covers the view, such as a window's dim, or the number of all.
    std::uint32_t nextCover = 0;
    /// When later solid ones hide much of it, the pieces of `m_pieces` where it still shows: only those are drawn.
    std::uint32_t firstPiece = 0, pieceCount = 0;
    /// 0 for the graphic itself, 1 for the mask that it begins and 2 for the end of that mask.
    std::uint8_t role = 0;
    /// The group that fades it, when one does: then what it hides (`hides`) is only what that group draws under it
    /// in one run with it, which ends before `layerEnd`, for it still lets the rest through.
    const void* layer = nullptr;
    std::uint32_t layerEnd = 0;
};

/// Whether a graphic's mesh is one untextured quad that fills the view.
bool CoversView(const Mesh& mesh, const Affine& transform, const Rect& view, const Rect& clip) {
    if (mesh.VertexCount() != 4 || mesh.Indices().size() != 6 || mesh.Runs().size() != 1) return false;
    if (mesh.Runs()[0].texture || mesh.Runs()[0].additive) return false;
    if (transform.xAxis.y != 0 || transform.yAxis.x != 0) return false;
    Rect box = Rect::FromCorners(mesh.Vertices()[0].position, mesh.Vertices()[0].position);
    for (const Vertex& vertex : mesh.Vertices()) {
        box = Rect::FromCorners({std::min(box.x, vertex.position.x), std::min(box.y, vertex.position.y)},
                                {std::max(box.Max().x, vertex.position.x), std::max(box.Max().y, vertex.position.y)});
    }
    // Each corner of the box once, so that the two triangles are not folded over one another.
    int corners = 0;
    for (const Vertex& vertex : mesh.Vertices()) {
        const bool left = vertex.position.x == box.x, right = vertex.position.x == box.Max().x;
        const bool bottom = vertex.position.y == box.y, top = vertex.position.y == box.Max().y;
        if (!(left || right) || !(bottom || top)) return false;
        corners |= 1 << ((right ? 1 : 0) + (top ? 2 : 0));
    }
    const std::array<std::uint32_t, 6> quad{0, 1, 2, 0, 2, 3};
    if (corners != 0b1111 || !std::ranges::equal(mesh.Indices(), quad)) return false;
    return Encloses(transform.Bounds(box), view) && Encloses(clip, view);
}

/// The box round some points.
struct Extent {
    void Include(Vec2 point) {
        min = {std::min(min.x, point.x), std::min(min.y, point.y)};
        max = {std::max(max.x, point.x), std::max(max.y, point.y)};
    }
    bool IsEmpty() const { return !(min.x <= max.x && min.y <= max.y); }
    Rect Box() const { return Rect::FromCorners(min, max); }

    Vec2 min{1e30f, 1e30f};
    Vec2 max{-1e30f, -1e30f};
};

/// The place of each graphic's mark in a list, by the graphic's id: filled anew several times a frame for some hundreds
/// of graphics, so it keeps its room from one filling to the next, where a map of nodes would take and give back
/// memory for each of them. Like a map, a place given again for the same id takes the place of the one before.
class Places {
public:
    using Entry = std::pair<std::uint64_t, std::size_t>;

    void clear() {
        m_count = 0;
        // A stamp of its own for each filling, so that emptying it need not touch its slots.
        if (++m_filling == 0) {
            std::ranges::fill(m_stamps, 0);
            m_filling = 1;
        }
    }

    void insert_or_assign(std::uint64_t id, std::size_t at) {
        if ((m_count + 1) * 2 > m_slots.size()) Grow();
        std::size_t slot = Find(id);
        if (m_stamps[slot] != m_filling) {
            m_stamps[slot] = m_filling;
            ++m_count;
        }
        m_slots[slot] = {id, at};
    }

    const Entry* find(std::uint64_t id) const {
        if (m_slots.empty()) return end();
        const std::size_t slot = Find(id);
        return m_stamps[slot] == m_filling ? &m_slots[slot] : end();
    }
    const Entry* end() const { return nullptr; }
    bool contains(std::uint64_t id) const { return find(id) != end(); }

private:
    /// The slot that holds `id` in this filling, or the free one where it would go.
    std::size_t Find(std::uint64_t id) const {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = (id * 0x9e3779b97f4a7c15u) >> 20 & mask;; slot = (slot + 1) & mask) {
            if (m_stamps[slot] != m_filling || m_slots[slot].first == id) return slot;
        }
    }

    void Grow() {
        std::vector<Entry> slots =
            std::exchange(m_slots, std::vector<Entry>(std::max<std::size_t>(64, m_slots.size() * 2)));
        std::vector<std::uint32_t> stamps = std::exchange(m_stamps, std::vector<std::uint32_t>(m_slots.size(), 0));
        const std::uint32_t filling = m_filling;
        m_count = 0;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (stamps[i] != filling) continue;
            const std::size_t slot = Find(slots[i].first);
            m_stamps[slot] = m_filling;
            m_slots[slot] = slots[i];
            ++m_count;
        }
    }

    std::vector<Entry> m_slots;
    std::vector<std::uint32_t> m_stamps;
    std::uint32_t m_filling = 1;
    std::size_t m_count = 0;
};

/// A 64-bit hash of what is fed to it, a word at a time.
class Hash {
public:
    void Add(const void* data, std::size_t bytes) {
        const auto* at = static_cast<const unsigned char*>(data);
        for (; bytes >= 8; bytes -= 8, at += 8) {
            std::uint64_t word;
            std::memcpy(&word, at, 8);
            Mix(word);
        }
        std::uint64_t rest = 0;
        std::memcpy(&rest, at, bytes);
        Mix(rest ^ (bytes << 56));
    }
    template <class Plain>
    void Add(const Plain& value) {
        Add(&value, sizeof value);
    }
    std::uint64_t Value() const { return m_value; }

private:
    void Mix(std::uint64_t word) {
        m_value = (m_value ^ word) * 0x9e3779b97f4a7c15u;
        m_value ^= m_value >> 29;
    }
    std::uint64_t m_value = 0xcbf29ce484222325u;
};

/// Turns the tree into a draw list. Nothing is drawn that a later opaque quad hides wholly. When all that lies under
/// a quad over the whole view, such as a window's dim, stays as it is from one frame to the next, it is drawn once
/// into a picture of the screen, which stands for it until it changes.
class Batcher final : public StageSystem, SceneWalk {
public:
    Batcher() {
        All().push_back(this);
        Texture::CallWhenRoomIsWanted([](std::int64_t bytes, bool ahead) {
            for (Batcher* batcher : All()) batcher->GiveUpWhatWaits(bytes, ahead);
        });
    }
    ~Batcher() override { std::erase(All(), this); }
    Batcher(const Batcher&) = delete;
    Batcher& operator=(const Batcher&) = delete;

    /// `toView` leads from canvas space to the space of `view`.
    const DrawList& Build(Node& root, const Rect& view, float pixelsPerUnit, const Affine& toView = {},
                          const Node* until = nullptr) {
        Collect(root, view, pixelsPerUnit, toView, until);
        m_list.Begin(view, pixelsPerUnit);
        AddAll(FirstShown());
        m_list.Finish();
        return m_list;
    }

    /// What is kept only in case it is wanted again gives its room up to a page read or a picture made: the last
    /// layer's picture, and the kept picture when the frame drawn does not show it, as when another screen has come
    /// over the one that it shows, whose pages are read now. Held until the screen gave it up for changing, it would
    /// stand beside them for some frames; one that the screen comes back to is made anew once it stands still.
    void GiveUpWhatWaits(std::int64_t bytes, bool ahead = false) {
        // On a small screen, for a page asked for ahead, whose readers take its memory over the next frames, the kept
        // picture's memory goes back as the frame is painted: given back now, it would hold up the step that asked
        // by half a millisecond, as a scroll's that reads a floor's page once the tower that stood starts to move. A
        // large screen's would stand beside the page's for longer than the memory leaves room for.
        if (!m_building && m_keptShown == 0 && m_keptSprite) {
            m_cost.keptGivenUp = true;
            GiveUpKeptPicture(ahead && AheadFits(SizeOf(*m_keptSprite)));
        }
        // A small picture, such as one that a window makes as it first opens, does not take the room of the layer's
        // picture that is about to be wanted. On a large screen, where the layer's picture stands only while the pages
        // leave room for it, one that still leaves room beside the new page keeps it: giving that much memory back
        // holds up a renderer that paints on the processor for over a millisecond, as in the frame of a scroll that
        // reads a page for what comes into view, and the next window would make it anew.
        if (bytes >= kLeastRoomOfALayer) {
            // The same for the layer's picture, for a page asked for ahead.
            if (!m_spareLayer || AheadFits(SizeOf(*m_spareLayer)) || !RoomFor(bytes)) {
                if (ahead && m_spareLayer && AheadFits(SizeOf(*m_spareLayer)))
                    Texture::LetGoOnceSent(std::move(m_spareLayer));
                else
                    m_spareLayer.reset();
            }
            m_stillFrames = 0;
        }
    }

    /// The texture for a still of the screen, `width` by `height`, about to be painted whole, that will stand for all
    /// that the kept picture shows, as a show's frozen backdrop does: the kept picture's own, where it is that size,
    /// rather than the still taking as much of the device's memory again beside it until the frame that draws the still
    /// (a renderer that paints on the processor may hold what it drew last a while after it is deleted); else a new
    /// one, once the kept picture and its dimmed copy have given their room up, as what takes room has the last layer's
    /// picture do. A still that becomes the kept picture takes no room, so the free room in the heaps has no picture to
    /// go back before.
    TexturePtr TargetForAStill(int width, int height) {
        if (m_building) return Texture::CreateTarget(width, height);
        TexturePtr texture;
        if (m_keptSprite && !m_keptBorrowed && m_keptContext == GraphicsDevice::Context() &&
            m_keptSprite->texture->Width() == width && m_keptSprite->texture->Height() == height)
            texture = m_keptSprite->texture;
        if (m_keptSprite) {
            const std::optional<std::uint64_t> read = m_filesReadWhenGivenUp;
            // The mesh that drew it holds its texture.
            m_keptMesh.Clear();
            GiveUpKeptPicture();
            m_keptShown = 0;
            m_filesReadWhenGivenUp = read;
        }
        if (texture) return texture;
        GiveUpWhatWaits(std::int64_t{width} * height * 4);
        return Texture::CreateTarget(width, height);
    }

    /// Makes the picture for the next window's layer ahead, as large as the screen or most of it (AheadSize), on a
    /// screen that has stood still for a while without a window, in a light frame. Whether it did.
    bool MakeLayerAhead() {
        const unsigned context = GraphicsDevice::Context();
        const Vec2 screen = Stage::Current().ScreenSize();
        if (context == 0 || m_fading.sprite || m_stillFrames < kLayerAheadFrames) return false;
        const Vec2 size = AheadSize(screen);
        if (size.y < 1 || SpareHolds(size)) return false;
        // One kept from a smaller window makes way for it rather than stand beside it: the first window as large as
        // the screen would take a picture of its own anyway.
        m_spareLayer.reset();
        m_spareLayer = Sprite::Create(Texture::CreateTarget(static_cast<int>(size.x), static_cast<int>(size.y)));
        m_spareLayer->texture->DeviceName();
        m_spareContext = context;
        return true;
    }

    static std::int64_t BytesOf(Vec2 screen) {
        return static_cast<std::int64_t>(screen.x) * static_cast<std::int64_t>(screen.y) * 4;
    }

    static bool AheadFits(Vec2 screen) { return BytesOf(screen) <= kMostBytesOfALayerAhead; }

    /// The size of the picture made ahead for the next window's layer: the screen's, where it takes few bytes or the
    /// pages leave room for it; else as wide as the screen and as tall as they leave room for, where that is at least
    /// `kLeastShareOfALayerAhead` of its height; else none.
    Vec2 AheadSize(Vec2 screen) const {
        if (AheadFits(screen) || RoomFor(BytesOf(screen))) return screen;
        const std::int64_t row = BytesOf({screen.x, 1});
        if (row <= 0) return {};
        const float rows = std::floor(static_cast<float>(std::min<std::int64_t>(RoomLeft() / row, kLargestCapture)));
        return rows >= screen.y * kLeastShareOfALayerAhead ? Vec2{screen.x, std::min(rows, screen.y)} : Vec2{};
    }

    static Vec2 SizeOf(const Sprite& picture) {
        return {static_cast<float>(picture.texture->Width()), static_cast<float>(picture.texture->Height())};
    }

    /// Whether the pages on the device leave room for `more` bytes beside them and the pictures held for what may
    /// come: the kept picture, its dimmed copy and the spare layer.
    bool RoomFor(std::int64_t more) const { return more <= RoomLeft(); }

    /// The bytes that the pages on the device leave beside them and the pictures held for what may come.
    std::int64_t RoomLeft() const {
        const auto bytes = [](const SpritePtr& sprite) {
            return sprite ? static_cast<std::int64_t>(sprite->texture->Width()) * sprite->texture->Height() * 4 : 0;
        };
        return Texture::RoomUnderBudget() - bytes(m_keptSprite) - bytes(m_dimmedSprite) - bytes(m_spareLayer);
    }

    /// With `onceSent`, its memory goes back as the next frame is painted (see Texture::LetGoOnceSent).
    void GiveUpKeptPicture(bool onceSent = false) {
        if (m_keptSprite) m_filesReadWhenGivenUp = Texture::FilesRead();
        m_kept.clear();
        m_stale.clear();
        if (onceSent) {
            Texture::LetGoOnceSent(std::move(m_keptSprite));
            Texture::LetGoOnceSent(std::move(m_dimmedSprite));
        }
        m_keptSprite.reset();
        m_keptBorrowed = false;
        m_dimmedSprite.reset();
    }

    /// With `paint`, which needs a device, the picture of what stays under a window is made once that has mostly
    /// stayed as it was for a frame, and brought up to date where it changes; without, one up to date is used.
    const DrawList& BuildScreen(bool paint) {
        const auto start = std::chrono::steady_clock::now();
        const struct Building {
            explicit Building(bool& flag) : flag(flag) { flag = true; }
            ~Building() { flag = false; }
            bool& flag;
        } building(m_building);
        Stage& stage = Stage::Current();
        Node& root = *stage.Root();
        const float pixelsPerUnit = stage.PixelsPerUnit();
        Texture::ShowAt(pixelsPerUnit);
        const Rect view = root.LocalRect();
        Collect(root, view, pixelsPerUnit, {}, nullptr);
        m_repainted = 0;
        m_repaintCalls = 0;
        m_painted.clear();
        const std::size_t first = FirstShown();
        std::size_t cover = m_drawn.size();
        for (std::size_t i = m_drawn.size(); i-- > first;) {
            if (m_drawn[i].covers) {
                cover = i;
                break;
            }
        }
        const bool windowed = cover < m_drawn.size() && cover > first;
        // Without a window, a screen that mostly stays as it is keeps a picture of all of itself.
        if (!windowed) cover = m_drawn.empty() ? 0 : m_drawn.size() - 1;
        if (paint) {
            m_cost = {.meshesBuilt = static_cast<int>(Graphic::MeshesBuilt() - m_meshesBuilt)};
            m_meshesBuilt = Graphic::MeshesBuilt();
        }
        const std::size_t kept = m_drawn.empty() ? 0 : KeepUnder(first, cover, stage.ScreenSize(), paint, windowed);
        const bool held = m_failures < kMostHeldFailures && !m_keptBorrowed && RoomFor(0);
        if (kept == 0 && ((m_failures >= kMostKeptFailures && !held) ||
                          (m_restlessFrames >= kMostRestlessFrames && Texture::FilesWaiting() > 0))) {
            // A screen that keeps changing gives up the picture's memory; one that moves as a whole, as a tower or a
            // list that scrolls, does so at once while pages are read for what comes into view: the picture serves
            // it no more until it has stood still, when it is made anew all the same, and held meanwhile it would
            // stand beside the storage of those pages.
            if (paint && m_keptSprite) m_cost.keptGivenUp = true;
            GiveUpKeptPicture();
        }
        // The mesh that drew a picture holds its texture: one no longer drawn, given up or replaced, goes with it.
        if (!kept) m_keptMesh.Clear();

        m_shownFrom = first;
        m_keptShown = kept;
        // Over a picture of all that lies under a window, a dim of one colour is the picture washed with it, drawn
        // in one opaque pass; another dim is drawn once into a copy while it stays as it is.
        const bool whole = kept && first + kept == cover;
        const std::optional<Color> wash = windowed && whole ? WashOf(m_drawn[cover]) : std::nullopt;
        const Sprite* dimmed = nullptr;
        if (wash) {
            m_dimmedSprite.reset();
            m_dimmedMark.reset();
            m_lastDim = MarkOf(m_drawn[cover]);
            // In the steps of the dim's own premultiplied colour, as blending it would take them.
            const Color32 step(Color{wash->r * wash->a, wash->g * wash->a, wash->b * wash->a, wash->a});
            const float factor = step.a / 255.f;
            m_wash->SetColor("_Color", Color{step.r / 255.f, step.g / 255.f, step.b / 255.f, 1} * (1 / factor));
            m_wash->SetFloat("_ColorFactor", factor);
        } else {
            dimmed = Dimmed(windowed ? cover : m_drawn.size(), paint, whole);
        }
        const std::size_t over = first + kept + (dimmed || wash ? 1 : 0);
        // Without a window, its copy is no longer needed.
        if (!windowed) m_dimmedSprite.reset();
        // All that lies under the window's dim is the kept picture, drawn with the dim in one pass: a group that fades
        // in just over the dim may be blended back over it rather than painted into a layer (see BlendsBack).
        m_underIsPicture = windowed && whole && (dimmed || wash) && m_patches.empty();
        m_washed = wash.has_value();
        ChooseLayer(cover, windowed, paint, stage.ScreenSize(), wash.has_value());
        // The frames in a row that the screen has stood still without a window, for MakeLayerAhead.
        if (paint) m_stillFrames = windowed || m_fading.sprite || m_restlessFrames > 0 ? 0 : m_stillFrames + 1;
        // On a large screen, the last layer's picture is kept while a window stands over the screen and a while after,
        // for the next window to fade in; beyond that, only while the pages leave room for it.
        if (paint && m_spareLayer && !AheadFits(stage.ScreenSize())) {
            if (windowed) m_spareFrames = 0;
            if (++m_spareFrames > kLayerKeptFrames && !RoomFor(0)) m_spareLayer.reset();
        }
        if (paint) {
            m_lastWindowed = windowed;
            m_lastDrawn.clear();
            for (const Drawn& drawn : m_drawn) m_lastDrawn.push_back(drawn.graphic);
            std::ranges::sort(m_lastDrawn);
            m_lastUnseen.clear();
            for (const Unseen& unseen : m_unseenLayers) m_lastUnseen.push_back(unseen.layer);
            std::ranges::sort(m_lastUnseen);
        }
        m_list.Begin(view, pixelsPerUnit);
        m_copyingBack = false;
        if (kept) {
            m_keptMesh.Clear();
            m_keptMesh.AddSprite(dimmed ? *dimmed : *m_keptSprite, view.Min(), view.Max());
            // Where solid graphics over it hide it, it need not be drawn.
            m_keptPieces.assign(1, view);
            Carve(view, std::span<const std::size_t>(std::ranges::lower_bound(m_solids, over), m_solids.end()),
                  m_keptPieces, 0);
            // Blended back, the fading group is drawn over it at an alpha of 1, and its solid faces hide it.
            if (m_layerShown == LayerShown::Blended) {
                Carve(view,
                      std::span<const std::size_t>(std::ranges::lower_bound(m_layerSolids, m_layerRun.begin),
                                                   std::ranges::lower_bound(m_layerSolids, m_layerRun.end)),
                      m_keptPieces, 0);
            }
            // Nor where what changed under the window is drawn over it from an opaque ground up.
            for (const Rect& area : m_patches) {
                if (!PatchedWhole(first, area)) continue;
                m_split.clear();
                for (const Rect& piece : m_keptPieces) Subtract(piece, area, m_split);
                m_keptPieces.swap(m_split);
            }
            for (const Rect& piece : m_keptPieces) {
                m_list.Add(m_keptMesh, {.localBounds = view,
                                        .color = Color::White(),
                                        .material = wash ? m_wash.get() : nullptr,
                                        .clip = piece,
                                        .opaque = true});
            }
            // Drawn as it is, it lies under all the rest, and what it leaves out is hidden by what is drawn over it
            // there: the painter may copy it whole. A washed one is not a copy.
            if (!wash && !m_keptPieces.empty())
                m_list.SetBackdrop(dimmed ? dimmed->texture.get() : m_keptSprite->texture.get());
            if (!m_patches.empty()) {
                // What changed under the window, and the dim over it where the picture is drawn with the dim.
                AddUnder(m_list, first, over - 1, m_patches, false, true);
                for (const Rect& area : m_patches)
                    m_cost.patched += area.width * area.height / (view.width * view.height);
            }
            m_graphics += static_cast<int>(
                std::count_if(m_drawn.begin() + static_cast<std::ptrdiff_t>(first),
                              m_drawn.begin() + static_cast<std::ptrdiff_t>(over),
                              [](const Drawn& drawn) { return !drawn.hidden && drawn.stencil.written == 0; }));
            AddAll(over);
            // Without a window, where the picture stands for all that the frame draws, what the frame shows where it
            // draws what changed over the picture is what the picture is to show there: copied back once painted, it
            // brings the picture up to date for the cost of a copy, and what comes to rest, as under a window's dim
            // in the frame of the tap, is not painted into it again.
            // Only what the picture already stands for: what has just come over it, as a flight, may keep moving as
            // a whole, and is better drawn over it. What came after it and has stood for a frame, as a counter's icon
            // that a shop hid does once the shop has closed, is copied in with the rest: drawn over the picture,
            // it would have the frames draw all that changed under it since the picture was painted, until one of
            // them painted it in a pass of its own.
            const std::size_t showing = std::min(m_kept.size(), kept);
            m_copyingBack = paint && !windowed && !wash && !dimmed && !m_keptBorrowed && !m_patches.empty() &&
                            first + kept == m_drawn.size() && m_layerShown == LayerShown::Direct &&
                            (kept == m_kept.size() || (kept > m_kept.size() && m_cameStill)) &&
                            std::ranges::equal(std::span<const Mark>(m_marks).first(showing),
                                               std::span<const Mark>(m_kept).first(showing),
                                               [](const Mark& a, const Mark& b) { return a.id == b.id; });
            if (m_copyingBack) m_list.SetCopyBack(m_keptSprite->texture.get(), m_patches);
        } else {
            AddAll(first);
        }
        m_list.Finish();
        if (paint) m_cost.batchMs = Milliseconds(start) - m_cost.repaintMs;
        return m_list;
    }

    static double Milliseconds(std::chrono::steady_clock::time_point since) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
    }

    void Painted(std::chrono::steady_clock::time_point since) { m_cost.paintMs = Milliseconds(since); }

    /// Once the frame is painted: where the painter copied what it showed over the kept picture back into it, the
    /// picture shows all that the frame did.
    void CopiedBack(bool copied, bool failed) {
        if (!std::exchange(m_copyingBack, false)) return;
        // A copy that the device turned down part of the way may have left some of the areas with this frame's pixels
        // and the rest as they were: all of them are out of date.
        if (failed) m_stale.insert(m_stale.end(), m_patches.begin(), m_patches.end());
        if (!copied) return;
        m_kept.assign(m_marks.begin(), m_marks.begin() + static_cast<std::ptrdiff_t>(m_keptShown));
        m_stale.clear();
        m_patchedFrames = 0;
        for (const Rect& area : m_patches)
            m_cost.copiedBack += area.width * area.height / (m_view.width * m_view.height);
    }

    Renderer::Stats Stats() const {
        return {static_cast<int>(m_list.Batches().size()) + m_repaintCalls,
                static_cast<int>(m_list.Indices().size() / 3),
                m_graphics,
                m_list.Filled(),
                m_list.Filled(true),
                m_repainted};
    }

    /// One line for each graphic of the last screen built: its area in screens, whether the kept picture stands for
    /// it, and whether it is opaque.
    std::string Describe() const {
        std::string text;
        const float screen = m_view.width * m_view.height;
        for (std::size_t i = 0; i < m_drawn.size(); ++i) {
            const Drawn& drawn = m_drawn[i];
            const Rect box = Intersection(Intersection(drawn.transform.Bounds(drawn.localBounds), drawn.clip), m_view);
            const float area = box.width > 0 && box.height > 0 ? box.width * box.height / screen : 0;
            const bool layered = m_layerShown != LayerShown::Direct && i >= m_layerRun.begin && i < m_layerRun.end;
            text += fmt::format("{:4} {:6.3f} {}{}{}{} {}\n", i, area,
                                i < m_shownFrom ? "under "
                                : layered       ? (m_layerShown == LayerShown::Layer     ? "layer "
                                                   : m_layerShown == LayerShown::Blended ? "blended back "
                                                                                         : "layer painted ")
                                : drawn.hidden  ? "hidden "
                                                : "",
                                i >= m_shownFrom && i < m_shownFrom + m_keptShown ? "kept " : "",
                                drawn.opaque  ? "opaque"
                                : drawn.solid ? "solid"
                                              : "",
                                drawn.pieceCount ? fmt::format(" in {} pieces", drawn.pieceCount) : "",
                                drawn.graphic->DebugName());
        }
        return text;
    }

    /// Of the last screen built with `paint`.
    Renderer::Cost Cost() const {
        Renderer::Cost cost = m_cost;
        const Renderer::Stats stats = Stats();
        cost.filled = stats.filled;
        cost.blended = stats.blended;
        cost.repainted = stats.repainted;
        const float screen = m_view.width * m_view.height;
        if (!(screen > 0)) return cost;
        for (const DrawList::Batch& batch : m_list.Batches()) {
            // Masks write only the stencil.
            if (batch.stencil.written != 0) continue;
            if (batch.material && batch.material->GetShader() != Shader::Default) cost.shaded += batch.area / screen;
            if (batch.shrunk) cost.shrunk += batch.area / screen;
            // As the painter judges it, where the screen shows the view at its own pixels.
            if (m_list.TexelsOnPixels(batch, {m_pixelsPerUnit, m_pixelsPerUnit})) cost.onPixels += batch.area / screen;
        }
        return cost;
    }

private:
    void Collect(Node& root, const Rect& view, float pixelsPerUnit, const Affine& toView, const Node* until,
                 bool unfaded = false) {
        Layout::Flush();
        m_toView = toView;
        m_until = until;
        m_stopped = false;
        m_view = view;
        m_pixelsPerUnit = pixelsPerUnit;
        m_graphics = 0;
        m_drawn.clear();
        m_unseenLayers.clear();
        m_layerShown = LayerShown::Direct;
        m_layerRun = {};
        Walk(root, unfaded);
        Hide();
    }

    /// Marks those that a later solid one hides wholly, and cuts large ones that later solid ones hide in part.
    void Hide() {
        m_solids.clear();
        m_layerSolids.clear();
        m_pieces.clear();
        // Those of `m_layerSolids` from `run` on belong to the run of one faded group now walked.
        const void* layer = nullptr;
        std::size_t run = 0;
        std::uint32_t layerEnd = 0;
        for (std::size_t i = m_drawn.size(); i-- > 0;) {
            Drawn& drawn = m_drawn[i];
            const Rect& box = drawn.box;
            if (drawn.layer != layer || !layer) {
                layer = drawn.layer;
                run = m_layerSolids.size();
                layerEnd = static_cast<std::uint32_t>(i + 1);
            }
            drawn.layerEnd = layerEnd;
            const std::span<const std::size_t> layerSolids(m_layerSolids.begin() + static_cast<std::ptrdiff_t>(run),
                                                           m_layerSolids.end());
            const auto encloses = [&](std::size_t solid) { return Encloses(m_drawn[solid].hides, box); };
            // What writes a mask shapes what comes after it, seen or not.
            drawn.hidden = drawn.stencil.written == 0 &&
                           (!(box.width > 0 && box.height > 0) || std::ranges::any_of(m_solids, encloses) ||
                            std::ranges::any_of(layerSolids, encloses));
            if (!drawn.hidden && drawn.stencil.written == 0) Cut(drawn, layerSolids);
            if (Hides(drawn) && !drawn.hidden) (layer ? m_layerSolids : m_solids).push_back(i);
        }
        std::ranges::reverse(m_solids);
        std::ranges::reverse(m_layerSolids);
        // What the kept picture shows of a window, or of what lies under one, hangs on nothing over its dim.
        m_solidsUnder.clear();
        auto nextCover = static_cast<std::uint32_t>(m_drawn.size());
        for (std::size_t i = m_drawn.size(); i-- > 0;) {
            Drawn& drawn = m_drawn[i];
            const Rect& box = drawn.box;
            drawn.nextCover = nextCover;
            drawn.hiddenUnder =
                drawn.stencil.written == 0 &&
                (!(box.width > 0 && box.height > 0) ||
                 std::ranges::any_of(m_solidsUnder,
                                     [&](std::size_t solid) { return Encloses(m_drawn[solid].hides, box); }) ||
                 HiddenInLayer(box, i, nextCover - 1));
            if (Hides(drawn) && !drawn.layer && !drawn.hiddenUnder) m_solidsUnder.push_back(i);
            if (drawn.covers) {
                m_solidsUnder.clear();
                nextCover = static_cast<std::uint32_t>(i);
            }
        }
    }

    static bool Hides(const Drawn& drawn) { return drawn.hides.width > 0 && drawn.hides.height > 0; }

    /// The solid ones of the faded group of the one at `at` that it draws after it, up to `last`.
    std::span<const std::size_t> LayerSolidsOver(std::size_t at, std::size_t last) const {
        const Drawn& drawn = m_drawn[at];
        if (!drawn.layer) return {};
        const std::size_t end = last < drawn.layerEnd ? last + 1 : drawn.layerEnd;
        const auto from = std::ranges::upper_bound(m_layerSolids, at);
        const auto to = std::lower_bound(from, m_layerSolids.end(), std::max(end, at + 1));
        return {from, to};
    }

    /// Whether a solid one of the faded group of the one at `at`, drawn after it up to `last`, hides all of `area`.
    bool HiddenInLayer(const Rect& area, std::size_t at, std::size_t last) const {
        return std::ranges::any_of(LayerSolidsOver(at, last),
                                   [&](std::size_t solid) { return Encloses(m_drawn[solid].hides, area); });
    }

    /// `solids`, and those of the faded group of the one at `at` drawn after it up to `last`, in `m_hiding`.
    std::span<const std::size_t> HidingOf(std::span<const std::size_t> solids, std::size_t at, std::size_t last) {
        const std::span<const std::size_t> layer = LayerSolidsOver(at, last);
        if (layer.empty()) return solids;
        m_hiding.assign(solids.begin(), solids.end());
        m_hiding.insert(m_hiding.end(), layer.begin(), layer.end());
        return m_hiding;
    }

    /// The part of a solid one's box that it surely covers, in whole pixels, less one all round for its edge's
    /// filtering.
    Rect Covered(const Rect& box) const {
        const float pixels = m_pixelsPerUnit;
        const Vec2 low = (box.Min() - m_view.Min()) * pixels, high = (box.Max() - m_view.Min()) * pixels;
        const Vec2 min{std::ceil(low.x) + 1, std::ceil(low.y) + 1}, max{std::floor(high.x) - 1, std::floor(high.y) - 1};
        if (!(min.x < max.x && min.y < max.y)) return {};
        return Rect::FromCorners(m_view.Min() + min / pixels, m_view.Min() + max / pixels);
    }

    /// Where the solid ones found so far (those drawn after it) leave a large graphic showing, if that spares enough
    /// of it: as pieces of `m_pieces`, or hidden when none is left.
    void Cut(Drawn& drawn, std::span<const std::size_t> layerSolids) {
        const Rect& box = drawn.box;
        const float area = box.width * box.height;
        if (area < kLeastCut * m_view.width * m_view.height) return;
        // The material of a graphic drawn whole at a time may light it by its place on the screen.
        if (drawn.material && drawn.material->GetShader() != Shader::Default) return;
        const auto first = static_cast<std::uint32_t>(m_pieces.size());
        m_pieces.push_back(box);
        std::span<const std::size_t> solids = m_solids;
        if (!layerSolids.empty()) {
            m_hiding.assign(m_solids.begin(), m_solids.end());
            m_hiding.insert(m_hiding.end(), layerSolids.begin(), layerSolids.end());
            solids = m_hiding;
        }
        const float left = Carve(box, solids, m_pieces, first);
        if (m_pieces.size() == first) {
            drawn.hidden = true;
        } else if (left <= area * (1 - kLeastSpared)) {
            drawn.firstPiece = first;
            drawn.pieceCount = static_cast<std::uint32_t>(m_pieces.size() - first);
            return;
        }
        m_pieces.resize(first);
    }

    /// Cuts `box`, which `pieces` holds from `first` on, by those of `solids` that hide it, those that hide the most
    /// of it first, into the pieces where it still shows, while that is worth it; tells their area.
    float Carve(const Rect& box, std::span<const std::size_t> solids, std::vector<Rect>& pieces, std::size_t first) {
        m_covers.clear();
        for (const std::size_t solid : solids) {
            const Rect cover = Covered(m_drawn[solid].hides);
            const Rect over = Intersection(cover, box);
            if (cover.Overlaps(box)) m_covers.push_back({over.width * over.height, cover});
        }
        std::ranges::sort(m_covers, std::greater{}, &std::pair<float, Rect>::first);
        float left = box.width * box.height;
        for (const auto& [hides, cover] : m_covers) {
            // One that meets none of the pieces left would leave them as they are.
            if (std::none_of(pieces.begin() + static_cast<std::ptrdiff_t>(first), pieces.end(),
                             [&](const Rect& piece) { return piece.Overlaps(cover); }))
                continue;
            m_split.clear();
            for (std::size_t piece = first; piece < pieces.size(); ++piece) Subtract(pieces[piece], cover, m_split);
            float split = 0;
            for (const Rect& piece : m_split) split += piece.width * piece.height;
            // Too many pieces cost more in triangles than they spare in pixels.
            const std::size_t added = m_split.size() - std::min(m_split.size(), pieces.size() - first);
            const bool worth =
                m_split.size() <= kMostPieces ||
                (m_split.size() <= kMostPiecesAtAll &&
                 left - split >= static_cast<float>(added) * kLeastSparedAPiece * m_view.width * m_view.height);
            if (!worth) continue;
            left = split;
            pieces.resize(first);
            pieces.insert(pieces.end(), m_split.begin(), m_split.end());
            if (m_split.empty()) break;
        }
        return left;
    }

    /// Adds the parts of `from` outside `hole` to `into`: up to four, in bands from the bottom up.
    static void Subtract(const Rect& from, const Rect& hole, std::vector<Rect>& into) {
        if (!from.Overlaps(hole)) return into.push_back(from);
        const float bottom = std::max(from.y, hole.y), top = std::min(from.Max().y, hole.Max().y);
        const auto add = [&](Vec2 min, Vec2 max) {
            if (min.x < max.x && min.y < max.y) into.push_back(Rect::FromCorners(min, max));
        };
        add(from.Min(), {from.Max().x, bottom});
        add({from.x, bottom}, {std::max(from.x, hole.x), top});
        add({std::min(from.Max().x, hole.Max().x), bottom}, {from.Max().x, top});
        add({from.x, top}, from.Max());
    }

    /// Whether one of the solid ones after `from`, up to `last`, hides all of `area`; once `Hide` has found them.
    bool HiddenIn(const Rect& area, std::size_t from,
                  std::size_t last = std::numeric_limits<std::size_t>::max()) const {
        if (!(area.width > 0 && area.height > 0)) return true;
        for (auto at = std::ranges::lower_bound(m_solids, from); at != m_solids.end() && *at <= last; ++at) {
            if (Encloses(m_drawn[*at].hides, area)) return true;
        }
        return false;
    }

    /// Whether what changed in `area` is drawn there from `first` on over a ground that lets nothing through, so that
    /// nothing drawn before shows in it: a blank under one that is not opaque; a solid one that hides all of the area
    /// (a board's counter), drawn there as all that it hides is not; or the opaque one itself over the view, a plain
    /// quad or a picture marked opaque (a sky), which is cut round the solid ones that hide part of it a pixel inside
    /// their edges, and they are drawn there.
    bool PatchedWhole(std::size_t first, const Rect& area) const {
        const Drawn& ground = m_drawn[first];
        if (!ground.opaque || HiddenIn(area, first + 1)) return true;
        return ground.material == nullptr && ground.stencil == StencilState{} && Encloses(ground.box, m_view) &&
               !ground.hidden;
    }

    /// The first that shows: the last opaque one, or the first of all.
    std::size_t FirstShown() const {
        for (std::size_t i = m_drawn.size(); i-- > 0;) {
            if (m_drawn[i].opaque) return i;
        }
        return 0;
    }

    /// Adds all from `first` on to the list, up to before `end`; only within `area`, when it is given.
    /// With `calls`, how many batches the list holds after each; with `filled`, the screens that they fill by then.
    void AddAll(std::size_t first, const Rect* area = nullptr,
                std::size_t end = std::numeric_limits<std::size_t>::max(), std::vector<std::size_t>* calls = nullptr,
                std::vector<float>* filled = nullptr) {
        if (calls) calls->clear();
        if (filled) filled->clear();
        const auto count = [&] {
            if (calls) calls->push_back(m_list.Batches().size());
            if (filled) filled->push_back(m_list.Filled());
        };
        for (std::size_t i = first; i < std::min(end, m_drawn.size()); ++i, count()) {
            if (m_layerShown != LayerShown::Direct && i == m_layerRun.begin) {
                // The fading group's layer stands for all that it draws; in the frame that paints it, nothing does.
                if (m_layerShown == LayerShown::Layer) AddLayer();
                if (m_layerShown == LayerShown::Blended) AddBlendedBack();
                i = m_layerRun.end - 1;
                continue;
            }
            const Drawn& drawn = m_drawn[i];
            AddDrawn(drawn, area, drawn.color, drawn.solid);
        }
    }

    /// Adds one to the list in `color`, where it is not hidden; only within `area`, when it is given.
    void AddDrawn(const Drawn& drawn, const Rect* area, const Color& color, bool solid) {
        if (drawn.hidden) return;
        const Rect clip = area ? Intersection(drawn.clip, *area) : drawn.clip;
        if (area && !(clip.width > 0 && clip.height > 0 && clip.Overlaps(drawn.box))) return;
        if (drawn.pieceCount == 0) {
            m_list.Add(*drawn.mesh,
                       {drawn.transform, drawn.localBounds, color, drawn.material, clip, drawn.stencil, solid});
        }
        for (std::uint32_t piece = drawn.firstPiece; piece < drawn.firstPiece + drawn.pieceCount; ++piece) {
            m_list.Add(*drawn.mesh, {drawn.transform, drawn.localBounds, color, drawn.material,
                                     Intersection(clip, m_pieces[piece]), drawn.stencil, solid});
        }
        if (drawn.stencil.written == 0) ++m_graphics;
    }

    /// The fading group blended back over the kept picture (see BlendsBack): all that it draws at an alpha of 1, and
    /// then the picture with its dim again over the box round that, at one less the group's alpha.
    void AddBlendedBack() {
        const float alpha = static_cast<const CanvasGroup*>(m_blending->layer)->Alpha();
        Extent drawnOver;
        for (std::size_t i = m_layerRun.begin; i < m_layerRun.end; ++i) {
            const Drawn& drawn = m_drawn[i];
            Color color = drawn.color;
            if (drawn.stencil.written == 0) {
                if (drawn.hidden) continue;
                color.a = std::min(1.f, color.a / alpha);
                drawnOver.Include(drawn.box.Min());
                drawnOver.Include(drawn.box.Max());
            }
            AddDrawn(drawn, nullptr, color, drawn.solidUnfaded);
        }
        if (drawnOver.IsEmpty()) return;
        // In whole pixels, and one more all round for what is drawn across an edge: beyond what the group draws, the
        // picture blended over itself is as it was.
        const float pixels = m_pixelsPerUnit;
        const Vec2 low = (drawnOver.min - m_view.Min()) * pixels, high = (drawnOver.max - m_view.Min()) * pixels;
        const Rect box =
            Intersection(Rect::FromCorners(m_view.Min() + Vec2{std::floor(low.x) - 1, std::floor(low.y) - 1} / pixels,
                                           m_view.Min() + Vec2{std::ceil(high.x) + 1, std::ceil(high.y) + 1} / pixels),
                         m_view);
        m_list.Add(m_keptMesh, {.localBounds = m_view,
                                .color = {1, 1, 1, 1 - alpha},
                                .material = m_washed ? m_wash.get() : nullptr,
                                .clip = box});
    }

    /// A group that fades in just over a window's dim, where all that lies under that dim is the kept picture drawn
    /// with the dim in one pass, B, needs no layer of its own: drawn whole at an alpha of 1 over B, G over B, and B
    /// again over the box round it at one less the group's alpha a, it shows a (G over B) + (1 - a) B, which is
    /// what its layer faded at a shows over B (aL + (1 - aL.a) B, where G over B is L + (1 - L.a) B). That costs a
    /// frame of the fade the group drawn whole, for no memory of the device. Whether this frame draws the group
    /// being blended back so; where the picture is not all that lies under it, it is drawn as it is.
    bool BlendsBack(std::size_t cover, bool windowed) {
        if (!m_blending || !windowed || !m_underIsPicture || !m_blending->group.IsAlive()) return false;
        const Run run = RunOf(m_blending->layer, cover + 1);
        if (run.end <= run.begin || run.begin != cover + 1) return false;
        const float alpha = static_cast<const CanvasGroup*>(m_blending->layer)->Alpha();
        if (!(alpha >= kLeastVisibleAlpha && alpha < 1)) return false;
        m_layerShown = LayerShown::Blended;
        m_layerRun = run;
        return true;
    }

    /// Whether the group of `layer`, which `m_layerWalk` has walked and would be painted into a layer, is to be
    /// blended back over the kept picture instead (see BlendsBack): where that is all that lies under its window's
    /// dim, and neither the last layer's picture nor the room that the pages leave would hold its layer.
    bool StartsBlendingBack(const void* layer, Vec2 screen) {
        if (!m_underIsPicture) return false;
        const LayerPixels pixels = LayerPixelsOf(m_layerWalk->m_view, WalkedContent(screen), screen);
        const Vec2 size{static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
        if (SpareHolds(size) || RoomFor(BytesOf(size))) return false;
        m_blending = Blending{static_cast<const CanvasGroup*>(layer)->Id(), layer};
        return true;
    }

    /// What decides the pixels of one drawn thing, and where they may be.
    struct Mark {
        std::uint64_t hash;
        Rect area;
        /// Which graphic drew it, and how: the same from one frame to the next.
        std::uint64_t id;
        bool operator==(const Mark&) const = default;
    };

    static std::uint64_t IdOf(const Drawn& drawn) {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(drawn.graphic)) * 4 + drawn.role;
    }

    /// None when it may change without its mark changing. Unless `placed`, where it is drawn and its clip are left out
    /// of the hash.
    static std::optional<Mark> MarkOf(const Drawn& drawn, bool placed = true) {
        // What is hidden shows nothing, wherever it is.
        if (drawn.hiddenUnder) return Mark{0, {}, IdOf(drawn)};
        Hash hash;
        if (const Material* material = drawn.material) {
            // Its sparkles move by themselves.
            if (material->GetShader() == Shader::RadialReveal) return std::nullopt;
            hash.Add(material->GetShader());
            for (const Material::Property& property : material->Properties()) {
                hash.Add(property.name.data(), property.name.size());
                hash.Add(property.value);
            }
        }
        if (placed) hash.Add(drawn.transform);
        hash.Add(drawn.color);
        if (placed) hash.Add(drawn.clip);
        hash.Add(drawn.stencil);
        const Mesh& mesh = *drawn.mesh;
        // A text's glyph pages are written each time a new glyph is first drawn anywhere; what it reads of them is not.
        const bool texelsStay = drawn.graphic->KeepsItsTexels();
        // Worked out once for each build of the mesh, which stays as it is from frame to frame far more often than not.
        hash.Add(drawn.graphic->MeshHash());
        for (const Mesh::Run& run : mesh.Runs()) {
            hash.Add(run.texture.get());
            hash.Add(run.texture && !texelsStay ? run.texture->Writes() : 0);
            hash.Add(run.additive);
            hash.Add(run.firstVertex);
            hash.Add(run.firstIndex);
        }
        return Mark{hash.Value(), Intersection(drawn.transform.Bounds(drawn.localBounds), drawn.clip), IdOf(drawn)};
    }

    /// One of what a faded group draws in its own space: its mark without its place, and that place.
    struct LayerMark {
        Mark mark;
        Affine transform;
        Rect clip;
    };

    /// A stretch of `m_drawn`, from `begin` to before `end`.
    struct Run {
        std::size_t begin = 0, end = 0;
    };

    /// How a frame draws what a faded group draws: as it is, as its layer, not at all while painting that, or
    /// blended back (see BlendsBack).
    enum class LayerShown : std::uint8_t { Direct, Layer, Painted, Blended };

    static constexpr std::size_t kUnpaired = std::numeric_limits<std::size_t>::max();

    /// For each of `to`, into `m_pairs`, the place in `from` of the mark of the same graphic, or `kUnpaired`: of those
    /// with a mark in both, the most that are in the same order in each, the rest left unpaired.
    void Pair(std::span<const Mark> from, std::span<const Mark> to) {
        m_places.clear();
        for (std::size_t i = 0; i < from.size(); ++i) m_places.insert_or_assign(from[i].id, i);
        m_pairs.assign(to.size(), kUnpaired);
        // The longest run of places that rises: `m_ends[n]` is the one of `to` that ends the lowest of length n + 1,
        // and `m_before` the one before each in its run.
        m_ends.clear();
        m_before.assign(to.size(), kUnpaired);
        for (std::size_t i = 0; i < to.size(); ++i) {
            const auto found = m_places.find(to[i].id);
            if (found == m_places.end()) continue;
            m_pairs[i] = found->second;
            const auto at =
                std::ranges::lower_bound(m_ends, found->second, {}, [&](std::size_t end) { return m_pairs[end]; });
            if (at != m_ends.begin()) m_before[i] = *(at - 1);
            if (at == m_ends.end()) {
                m_ends.push_back(i);
            } else {
                *at = i;
            }
        }
        m_inOrder.assign(to.size(), false);
        for (std::size_t i = m_ends.empty() ? kUnpaired : m_ends.back(); i != kUnpaired; i = m_before[i])
            m_inOrder[i] = true;
        for (std::size_t i = 0; i < to.size(); ++i) {
            if (!m_inOrder[i]) m_pairs[i] = kUnpaired;
        }
    }

    /// Where two lists of marks differ, as a few areas of whole pixels (`pixels` a unit) that do not overlap, into
    /// `m_changed`, with the areas `also` (of whole pixels in view); gives their total area. Things that move
    /// apart, such as clouds at the top and people at the foot of the screen, are kept in areas of their own rather
    /// than one box round them all.
    float Changed(std::span<const Mark> from, std::span<const Mark> to, Vec2 pixels, std::span<const Rect> also = {}) {
        m_changed.assign(also.begin(), also.end());
        const auto join = [](const Rect& a, const Rect& b) {
            return Rect::FromCorners({std::min(a.x, b.x), std::min(a.y, b.y)},
                                     {std::max(a.Max().x, b.Max().x), std::max(a.Max().y, b.Max().y)});
        };
        const auto snapped = [&](const Rect& area) {
            // Whole pixels, and one more all round for what is drawn across an edge.
            const Vec2 size = m_view.Size() * pixels;
            const Vec2 min = (area.Min() - m_view.Min()) * pixels, max = (area.Max() - m_view.Min()) * pixels;
            const Vec2 low{std::max(0.f, std::floor(min.x) - 1), std::max(0.f, std::floor(min.y) - 1)};
            const Vec2 high{std::min(size.x, std::ceil(max.x) + 1), std::min(size.y, std::ceil(max.y) + 1)};
            const Vec2 units{1 / pixels.x, 1 / pixels.y};
            return Rect::FromCorners(m_view.Min() + low * units, m_view.Min() + high * units);
        };
        const auto add = [&](const Rect& area) {
            const Rect inView = Intersection(area, m_view);
            if (inView.width > 0 && inView.height > 0) m_changed.push_back(snapped(inView));
        };
        const auto compare = [&](const Mark& was, const Mark& is) {
            if (was == is) return;
            // Where a thing that moved a little was and is now make one area.
            if (was.area.Overlaps(is.area)) return add(join(was.area, is.area));
            add(was.area);
            add(is.area);
        };
        // Each is paired with what the same graphic drew before. Of those pairs, the most that keep their order are
        // compared; the rest, and what came or went, changed where they were and where they are. So one thing that
        // leaves and another that comes leave the rest between them as they are.
        if (from.size() == to.size() &&
            std::ranges::equal(from, to, [](const Mark& a, const Mark& b) { return a.id == b.id; })) {
            for (std::size_t i = 0; i < to.size(); ++i) compare(from[i], to[i]);
        } else {
            Pair(from, to);
            std::vector<bool>& paired = m_fromPaired;
            paired.assign(from.size(), false);
            for (std::size_t i = 0; i < to.size(); ++i) {
                const std::size_t was = m_pairs[i];
                if (was == kUnpaired) {
                    add(to[i].area);
                } else {
                    paired[was] = true;
                    compare(from[was], to[i]);
                }
            }
            for (std::size_t i = 0; i < from.size(); ++i) {
                if (!paired[i]) add(from[i].area);
            }
        }
        const auto size = [](const Rect& rect) { return rect.width * rect.height; };
        // Overlapping areas are joined, and then the pair that the join grows least until few enough are left. So
        // many changes that this would take long make one box.
        if (m_changed.size() > kMostChangesSorted) {
            Rect box = m_changed.front();
            for (const Rect& area : m_changed) box = join(box, area);
            m_changed.assign(1, box);
        }
        while (m_changed.size() > 1) {
            std::size_t a = 0, b = 1;
            float growth = std::numeric_limits<float>::infinity();
            for (std::size_t i = 0; i < m_changed.size(); ++i) {
                for (std::size_t j = i + 1; j < m_changed.size(); ++j) {
                    const float grows =
                        m_changed[i].Overlaps(m_changed[j])
                            ? -1
                            : size(join(m_changed[i], m_changed[j])) - size(m_changed[i]) - size(m_changed[j]);
                    if (grows < growth) growth = grows, a = i, b = j;
                }
            }
            if (growth >= 0 && m_changed.size() <= kMostChangedAreas) break;
            m_changed[a] = join(m_changed[a], m_changed[b]);
            m_changed.erase(m_changed.begin() + static_cast<std::ptrdiff_t>(b));
        }
        float total = 0;
        for (const Rect& area : m_changed) total += size(area);
        return total;
    }

    /// The area in view of what changed between two lists of marks by moving, rather than where it stands: each
    /// graphic that came or went, or whose box moved by more than `kMostDriftInPlace` (a row of a list, a tower's
    /// floor), where it was and is, overlaps counted each time.
    float MovedArea(std::span<const Mark> from, std::span<const Mark> to) {
        const auto inView = [&](const Rect& area) {
            const Rect shown = Intersection(area, m_view);
            return shown.width > 0 && shown.height > 0 ? shown.width * shown.height : 0.f;
        };
        const auto moved = [&](const Mark& was, const Mark& is) {
            if (was == is) return 0.f;
            const Vec2 drift = is.area.Center() - was.area.Center();
            if (std::abs(drift.x) <= kMostDriftInPlace && std::abs(drift.y) <= kMostDriftInPlace) return 0.f;
            return inView(was.area) + inView(is.area);
        };
        float area = 0;
        if (from.size() == to.size() &&
            std::ranges::equal(from, to, [](const Mark& a, const Mark& b) { return a.id == b.id; })) {
            for (std::size_t i = 0; i < to.size(); ++i) area += moved(from[i], to[i]);
            return area;
        }
        Pair(from, to);
        std::vector<bool>& paired = m_fromPaired;
        paired.assign(from.size(), false);
        for (std::size_t i = 0; i < to.size(); ++i) {
            const std::size_t was = m_pairs[i];
            if (was == kUnpaired) {
                area += inView(to[i].area);
            } else {
                paired[was] = true;
                area += moved(from[was], to[i]);
            }
        }
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (!paired[i]) area += inView(from[i].area);
        }
        return area;
    }

    /// Brings the kept picture up to date, if that is cheaper than drawing what it shows, and tells how many of those
    /// from `first` on it stands for; 0 if none. The picture shows those from `first` to `last`, or as many of them as
    /// it showed before while those stay as they were, as when a window opens over a still screen. When `dimmed`, the
    /// last of them is a window's dim, which the picture leaves out.
    std::size_t KeepUnder(std::size_t first, std::size_t last, Vec2 screen, bool paint, bool dimmed) {
        m_marks.clear();
        for (std::size_t i = first; i < m_drawn.size(); ++i) {
            const std::optional<Mark> mark = MarkOf(m_drawn[i]);
            if (!mark) break;
            m_marks.push_back(*mark);
        }
        const std::span<const Mark> marks = m_marks;
        const int width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
        if (paint && !m_drawn.empty() && first < m_drawn.size()) TakeAside(IdOf(m_drawn[first]), width, height);
        const bool keptFits = m_keptSprite && m_keptContext == GraphicsDevice::Context() &&
                              m_keptSprite->texture->Width() == width && m_keptSprite->texture->Height() == height;
        const float most = m_view.width * m_view.height * kMostRedrawnUnder;
        const Vec2 pixels{width / m_view.width, height / m_view.height};
        // A window's dim stays out of the picture, so that it may fade in or out over it.
        const std::size_t wanted = std::min(last + (dimmed ? 0 : 1) - first, marks.size());
        const std::size_t kept = m_kept.size();
        std::size_t shown = 0;
        // The picture stands for what is wanted, though a few things have come or gone; or else for as many as it
        // showed before, as under a window that has just opened over it.
        const auto mend = [&](std::size_t count) {
            if (count == 0 || count > marks.size() || !StartsAtTheTop(first + count)) return;
            const float changed = Changed(m_kept, marks.first(count), pixels, m_stale);
            // While things keep moving, the picture stays as it is and the frame draws what changed over it; once
            // they stand still, the picture is painted again where they did.
            const bool moving = m_last.size() < count ||
                                !std::ranges::equal(marks.first(count), std::span<const Mark>(m_last).first(count));
            // What has changed for some frames while something else keeps moving, such as a banner that came and
            // stays, is painted into the picture then, so that the frame draws again only what keeps moving. While
            // all that changed keeps moving, as a town's people and clouds do under a reward's flight, it would be
            // drawn again the next frame all the same: painting it would only cost a pass of its own.
            const bool patchedLong = paint && m_patchedFrames >= kMostFramesPatched &&
                                     RestingArea(marks.first(count)) >= changed * kLeastRestingShare;
            // The frame that paints the rest of a window's layer, begun in the frame before, as its window comes,
            // pays a pass of its own already, as does the frame that paints all of a layer left to it by the frame
            // before: what has just come to rest under the window, as the board's figures do once its dim shows, is
            // painted into the picture in the next.
            const bool layerDue = (m_fading.sprite && !m_fading.whole) || m_layerLeft;
            // A window that has just come over the picture, as a shop's dim does in the frame of the tap, mostly
            // brings what lies under it to rest: what changed there is painted into the picture in that frame rather
            // than drawn over it there and painted in once it rests, which would cost each of the window's first two
            // frames as much. Should it keep moving, it is drawn over the picture from the next frame on.
            const bool windowCame = paint && dimmed && !m_lastWindowed;
            // Over a quarter of the screen, where nearly all of it was drawn in the frame before and nearly all that
            // has changed since the picture was painted has also changed since that frame, as a board's figures,
            // guests and glows that move in place do, painting it would spare the frames after it little. What has
            // just come, as the piece that a merge makes with its sparkles, is drawn over the picture with them while
            // it is small beside them: it is painted in once it has come to rest, if it is worth a pass then.
            const float screen = m_view.width * m_view.height;
            bool keepsMoving = false;
            if (paint && moving && !patchedLong && !layerDue && changed > screen * kMostPatchedUnder &&
                changed <= screen * kMostPatchedMoving &&
                CameArea(marks.first(count)) <= changed * kMostSparedByPainting) {
                // What changed since the picture was painted stays in `m_changed`.
                std::swap(m_changed, m_sinceKept);
                const float moved = Changed(std::span<const Mark>(m_last).first(std::min(count, m_last.size())),
                                            marks.first(count), pixels);
                std::swap(m_changed, m_sinceKept);
                keepsMoving = changed - moved <= changed * kMostSparedByPainting;
            }
            if (changed > 0 && (layerDue || ((moving || !paint) && !patchedLong && !windowCame)) &&
                (changed <= screen * kMostPatchedUnder || keepsMoving)) {
                m_patches = m_changed;
                shown = count;
                if (paint) ++m_patchedFrames;
                return;
            }
            if (changed > 0 && !(paint && changed <= most)) return;
            if (paint && moving && !dimmed && !layerDue && changed > 0 && PaintResting(first, count, marks, pixels)) {
                shown = count;
                return;
            }
            if (changed > 0) PaintUnder(first, first + count - 1);
            if (paint) m_patchedFrames = 0;
            m_kept.assign(marks.begin(), marks.begin() + static_cast<std::ptrdiff_t>(count));
            shown = count;
        };
        m_patches.clear();
        // What moves as a whole over much of the screen frame after frame, such as a list that is flung, would have
        // the picture mended over much of it each frame, or made at the one frame where it turns, only to be mended
        // again: while it keeps moving, the screen is drawn as it is, and the picture is given up in the end.
        if (paint) {
            const std::size_t compared =
                keptFits && kept > 0 && m_keptFirst == IdOf(m_drawn[first]) ? std::min(kept, wanted) : wanted;
            const float screen = m_view.width * m_view.height;
            const auto before = std::span<const Mark>(m_last).first(std::min(compared, m_last.size()));
            const float changed = m_last.size() < compared ? screen : Changed(before, marks.first(compared), pixels);
            // Up to `kMostPatchedMoving` of the screen, what changes where it stands, as a board's figures, guests and
            // glows do, is drawn over the picture each frame for as long as it does so.
            const bool restless = changed > screen * kMostPatchedMoving ||
                                  (changed > screen * kMostPatchedUnder &&
                                   MovedArea(before, marks.first(compared)) > changed * kLeastMovedOfRestless);
            if (restless) {
                ++m_restlessFrames;
                m_calmFrames = 0;
            } else if (++m_calmFrames >= kLeastCalmFrames) {
                m_restlessFrames = 0;
            }
        }
        if (m_restlessFrames >= kMostRestlessFrames) {
            m_last.assign(marks.begin(), marks.end());
            ++m_failures;
            return 0;
        }
        if (keptFits && kept > 0 && m_keptFirst == IdOf(m_drawn[first])) {
            // What has come over what the picture shows and keeps moving, such as rewards that fly, is drawn over it
            // until it stays as it is for a frame.
            const bool restMoves =
                kept < wanted && !(m_last.size() >= wanted &&
                                   std::equal(marks.begin() + kept, marks.begin() + wanted, m_last.begin() + kept));
            // Something that came or went among what the picture shows, such as a cloud that drifts into view,
            // moves the place where the rest begins: just after the last graphic that the picture shows, if that is
            // still drawn.
            // What has only just come, with nothing that was there before moving, is drawn with the rest of the
            // picture's mends while they are few and small.
            if (restMoves && wanted <= marks.size() && StartsAtTheTop(first + wanted) &&
                OnlyCame(marks.subspan(kept, wanted - kept)) &&
                Changed(m_kept, marks.first(wanted), pixels, m_stale) <=
                    m_view.width * m_view.height * kMostPatchedUnder) {
                mend(wanted);
            }
            for (const std::size_t count : {KeptEnd(marks), kept, kept + 1, kept - 1, kept + 2, kept - 2}) {
                if (!restMoves || shown > 0) break;
                if (count > 0 && count < wanted) mend(count);
            }
            if (shown == 0) mend(wanted);
            if (shown == 0 && kept != wanted) mend(kept);
        }
        // Something came or went under the window: the picture is brought up to date where it did.
        if (shown == 0 && paint && keptFits && kept > 0 && m_keptFirst == IdOf(m_drawn[first]) && wanted > 0 &&
            wanted != kept && StartsAtTheTop(first + wanted) &&
            Changed(m_kept, marks.first(wanted), pixels, m_stale) <= most) {
            PaintUnder(first, first + wanted - 1);
            m_kept.assign(marks.begin(), marks.begin() + static_cast<std::ptrdiff_t>(wanted));
            shown = wanted;
        }
        // A picture of what is wanted is made once that has mostly stayed as it was for a frame, unless the one kept
        // still serves.
        const auto make = [&](std::size_t count) {
            if (shown > 0) return;
            const bool stayed = paint && width > 0 && height > 0 && count > 0 && m_last.size() >= count &&
                                StartsAtTheTop(first + count) &&
                                Changed(std::span<const Mark>(m_last).first(count), marks.first(count), pixels) <= most;
            if (!stayed) return;
            // Pages read since the last picture was given up, as a tower or a list that moves reads those that come
            // into view and gives others up, have left free room in the heaps: it goes back before the picture is
            // made anew, so that the two do not stand side by side, and in the frame before, as both cost time. Not
            // in a frame of the move, as giving memory back pauses the threads of a renderer that paints on the
            // processor: the screen has stood still for a frame by now.
            const std::optional<std::uint64_t> read = std::exchange(m_filesReadWhenGivenUp, std::nullopt);
            if (!keptFits && read && *read != Texture::FilesRead() && Texture::GiveRoomBack()) {
                m_cost.roomGivenBack = true;
                return;
            }
            // A still of the screen that is all that the picture would show, as a show's frozen backdrop, is the
            // picture: painted into one of its own, it would only stand beside it with the same pixels.
            const TexturePtr still = count == 1 ? StillOfTheView(m_drawn[first], width, height) : nullptr;
            if (!still && keptFits) SetAside(IdOf(m_drawn[first]), width, height);
            m_keptContext = GraphicsDevice::Context();
            m_keptFirst = IdOf(m_drawn[first]);
            m_kept.assign(marks.begin(), marks.begin() + static_cast<std::ptrdiff_t>(count));
            m_stale.clear();
            shown = count;
            if (still) {
                m_keptMesh.Clear();
                m_keptSprite = Sprite::Create(still);
                m_keptBorrowed = true;
                return;
            }
            if (!keptFits || m_keptBorrowed) {
                // The last picture goes before the new one takes its room on the device.
                m_keptMesh.Clear();
                m_keptSprite.reset();
                m_keptSprite = Sprite::Create(Texture::CreateTarget(width, height));
                m_keptBorrowed = false;
            }
            m_changed.assign(1, m_view);
            m_cost.keptMade = true;
            PaintUnder(first, first + count - 1);
        };
        make(wanted);
        // A window that opened over the kept picture, such as a ceremony's over another window, joins it once it has
        // stood still for a frame, or changed in a few small parts of it only, however things move under it: it is
        // painted over the picture, which is brought up to date under it in the same pass and stands for it from then
        // on, and it is not drawn again each frame. What moves as a whole, such as a flight, stays over the picture,
        // also once the icons left in the air are few beside the window: painted into it, they would leave it out of
        // date in the next frame over all of their way.
        const auto restStill = [&] {
            const auto rest = marks.subspan(shown, wanted - shown);
            const auto before = std::span<const Mark>(m_last).subspan(shown, wanted - shown);
            if (std::ranges::equal(rest, before)) return true;
            if (ChangedParts(before, rest) > kMostChangedPartsOfAStillWindow) return false;
            Extent over;
            for (const Mark& mark : rest) {
                const Rect box = Intersection(mark.area, m_view);
                if (box.width <= 0 || box.height <= 0) continue;
                over.Include(box.Min());
                over.Include(box.Max());
            }
            const float changed = Changed(before, rest, pixels);
            return !over.IsEmpty() && changed <= m_view.width * m_view.height * kMostPatchedUnder &&
                   changed <= over.Box().width * over.Box().height * kMostChangedOfAStillWindow;
        };
        // Joining it paints first what is drawn over the picture under it, all of each area, which is what keeps
        // moving (as a board's figures do under a few counters and sparkles): that pays only where the window drawn
        // each frame would fill as much.
        const auto joinPays = [&] {
            float patched = 0, drawn = 0;
            for (const Rect& area : m_patches) patched += area.width * area.height;
            for (std::size_t i = first + shown; i < first + wanted && drawn < patched; ++i) {
                if (m_drawn[i].hidden || m_drawn[i].stencil.written != 0) continue;
                const Rect box = m_drawn[i].box;
                if (box.width > 0 && box.height > 0) drawn += box.width * box.height;
            }
            return patched <= drawn;
        };
        if (paint && shown > 0 && shown < wanted && m_last.size() >= wanted && StartsAtTheTop(first + wanted) &&
            joinPays() && restStill()) {
            Extent over;
            for (std::size_t i = first + shown; i < first + wanted; ++i) {
                const Drawn& drawn = m_drawn[i];
                const Rect box =
                    Intersection(Intersection(drawn.transform.Bounds(drawn.localBounds), drawn.clip), m_view);
                if (box.width <= 0 || box.height <= 0) continue;
                over.Include(box.Min());
                over.Include(box.Max());
            }
            if (!over.IsEmpty()) {
                // Where what it stands for has changed is brought up to date first, in the same pass.
                m_grown = std::exchange(m_patches, {});
                m_grownFirst = first;
                m_grownLast = first + shown - 1;
                m_changed.clear();
                const Rect box = over.Box();
                // Whole pixels, as the picture has them.
                const Vec2 low = (box.Min() - m_view.Min()) * pixels, high = (box.Max() - m_view.Min()) * pixels;
                const Vec2 units{1 / pixels.x, 1 / pixels.y};
                m_changed.push_back(Rect::FromCorners(
                    m_view.Min() + Vec2{std::max(0.f, std::floor(low.x)), std::max(0.f, std::floor(low.y))} * units,
                    m_view.Min() + Vec2{std::min(m_view.width * pixels.x, std::ceil(high.x)),
                                        std::min(m_view.height * pixels.y, std::ceil(high.y))} *
                                       units));
                PaintUnder(first + shown, first + wanted - 1, true);
            }
            m_kept.assign(marks.begin(), marks.begin() + static_cast<std::ptrdiff_t>(wanted));
            shown = wanted;
        }
        // What came after all that the picture shows, such as a counter's icon back from under a shop that has
        // closed, and stands as it stood in the frame before.
        const std::size_t showing = m_kept.size();
        m_cameStill = shown > showing && m_last.size() >= shown &&
                      std::equal(marks.begin() + static_cast<std::ptrdiff_t>(showing),
                                 marks.begin() + static_cast<std::ptrdiff_t>(shown),
                                 m_last.begin() + static_cast<std::ptrdiff_t>(showing));
        m_last.assign(marks.begin(), marks.end());
        m_failures = shown > 0 ? 0 : m_failures + 1;
        return shown;
    }

    /// A screen that another has come over wholly, as a shop that fills the screen does over the board, keeps its
    /// picture aside while the other's is made: the two swap textures with the spare layer's picture, which then holds
    /// the one set aside, so that the device holds no more pictures than before. Should that screen come back before
    /// the spare is wanted for a window's layer or gives its room up, its picture stands for it at once and is mended
    /// where it has changed since, rather than the screen drawn whole in the frame that shows it again and painted
    /// whole into a picture in the next.
    void SetAside(std::uint64_t first, int width, int height) {
        if (m_kept.empty() || m_keptBorrowed || m_keptFirst == first || !SpareIsScreen(width, height)) return;
        std::swap(m_keptSprite, m_spareLayer);
        std::swap(m_keptContext, m_spareContext);
        m_spareFrames = 0;
        // It shows a screen now, not a window's layer.
        m_spareShows.reset();
        m_aside = Aside{m_spareLayer, std::move(m_kept), std::move(m_stale), m_keptFirst};
        m_kept.clear();
        m_stale.clear();
        m_keptMesh.Clear();
        m_dimmedSprite.reset();
    }

    /// Where the screen whose picture was set aside shows again, beginning with `first`, its picture comes back as the
    /// kept one, and the one that stood for the other screen becomes the spare layer's.
    void TakeAside(std::uint64_t first, int width, int height) {
        if (!m_aside || m_aside->first != first || m_aside->sprite.lock() != m_spareLayer ||
            !SpareIsScreen(width, height))
            return;
        if (m_keptSprite && m_keptFirst == first) return;
        const bool spare = m_keptSprite && !m_keptBorrowed && m_keptContext == m_spareContext &&
                           m_keptSprite->texture->Width() == width && m_keptSprite->texture->Height() == height;
        SpritePtr picture = std::move(m_spareLayer);
        m_spareLayer = spare ? std::move(m_keptSprite) : nullptr;
        m_spareFrames = 0;
        m_keptSprite = std::move(picture);
        m_keptBorrowed = false;
        m_keptContext = m_spareContext;
        m_kept = std::move(m_aside->kept);
        m_stale = std::move(m_aside->stale);
        m_keptFirst = first;
        m_aside.reset();
        m_keptMesh.Clear();
        m_dimmedSprite.reset();
        m_patchedFrames = 0;
    }

    /// Whether the spare layer's picture is as large as the screen, `width` by `height`, on this device.
    bool SpareIsScreen(int width, int height) const {
        return m_spareLayer && m_spareContext == GraphicsDevice::Context() && m_spareLayer->texture->Width() == width &&
               m_spareLayer->texture->Height() == height;
    }

    /// The area of what the kept picture shows otherwise than `marks` and has stood as it is since the frame before:
    /// what changed or came, where it was and is, and what went, where it was.
    float RestingArea(std::span<const Mark> marks) {
        m_places.clear();
        for (std::size_t i = 0; i < m_kept.size(); ++i) m_places.insert_or_assign(m_kept[i].id, i);
        m_lastPlaces.clear();
        for (std::size_t i = 0; i < m_last.size(); ++i) m_lastPlaces.insert_or_assign(m_last[i].id, i);
        const auto in = [](const Places& places, std::span<const Mark> list, const Mark& mark) {
            const auto found = places.find(mark.id);
            return found != places.end() && list[found->second] == mark;
        };
        const auto size = [&](const Rect& area) {
            const Rect shown = Intersection(area, m_view);
            return shown.width > 0 && shown.height > 0 ? shown.width * shown.height : 0.f;
        };
        float resting = 0;
        for (const Mark& mark : marks) {
            if (in(m_places, m_kept, mark) || !in(m_lastPlaces, m_last, mark)) continue;
            const auto kept = m_places.find(mark.id);
            resting += size(mark.area) + (kept == m_places.end() ? 0 : size(m_kept[kept->second].area));
        }
        m_places.clear();
        for (std::size_t i = 0; i < marks.size(); ++i) m_places.insert_or_assign(marks[i].id, i);
        for (const Mark& mark : m_kept) {
            if (!m_places.contains(mark.id) && !m_lastPlaces.contains(mark.id)) resting += size(mark.area);
        }
        return resting;
    }

    /// How many of `now` have changed or come since `before`, and of `before` have gone.
    std::size_t ChangedParts(std::span<const Mark> before, std::span<const Mark> now) {
        m_places.clear();
        for (std::size_t i = 0; i < before.size(); ++i) m_places.insert_or_assign(before[i].id, i);
        std::size_t parts = 0, stayed = 0;
        for (const Mark& mark : now) {
            const auto found = m_places.find(mark.id);
            if (found == m_places.end()) {
                ++parts;
                continue;
            }
            ++stayed;
            if (!(before[found->second] == mark)) ++parts;
        }
        return parts + (before.size() - std::min(before.size(), stayed));
    }

    /// Whether each of `marks` is new since the frame before, or as it was then.
    bool OnlyCame(std::span<const Mark> marks) {
        m_places.clear();
        for (std::size_t i = 0; i < m_last.size(); ++i) m_places.insert_or_assign(m_last[i].id, i);
        return std::ranges::all_of(marks, [&](const Mark& mark) {
            const auto found = m_places.find(mark.id);
            return found == m_places.end() || m_last[found->second] == mark;
        });
    }

    /// The area in view of those of `marks` that no graphic drew in the frame before, each on its own.
    float CameArea(std::span<const Mark> marks) {
        m_places.clear();
        for (std::size_t i = 0; i < m_last.size(); ++i) m_places.insert_or_assign(m_last[i].id, i);
        float area = 0;
        for (const Mark& mark : marks) {
            if (m_places.contains(mark.id)) continue;
            const Rect shown = Intersection(mark.area, m_view);
            if (shown.width > 0 && shown.height > 0) area += shown.width * shown.height;
        }
        return area;
    }

    /// How many of `marks` come up to the last graphic that the kept picture shows, or of one of the few before it;
    /// 0 if none of those is among them.
    std::size_t KeptEnd(std::span<const Mark> marks) const {
        constexpr std::size_t kMostSought = 4;
        for (std::size_t sought = 0; sought < std::min(kMostSought, m_kept.size()); ++sought) {
            const std::uint64_t id = m_kept[m_kept.size() - 1 - sought].id;
            for (std::size_t i = marks.size(); i-- > 0;) {
                if (marks[i].id == id) return i + 1;
            }
        }
        return 0;
    }

    /// Whether what is drawn from `at` on lies inside no mask that began before it.
    bool StartsAtTheTop(std::size_t at) const {
        if (at >= m_drawn.size()) return true;
        const StencilState& stencil = m_drawn[at].stencil;
        // Not inside a mask, nor the end of one.
        return stencil.tested == 0 && (stencil.written == 0 || (stencil.expected & stencil.written) != 0);
    }

    /// While things keep moving in place over the picture, as a board's figures, guests and glows do, and others that
    /// changed since it was painted have come to rest, as the pieces that a merge leaves: the picture is painted again
    /// only where those rest, and where the others move, which would be out of date again in the next frame, it is
    /// left as it was and they are drawn over it (`m_stale`) until they stand still too. The areas of `m_changed`
    /// (what changed since it was painted) are those that meet none of what moved since the frame before. False, with
    /// nothing painted, where nothing moves.
    bool PaintResting(std::size_t first, std::size_t count, std::span<const Mark> marks, Vec2 pixels) {
        std::swap(m_changed, m_sinceKept);
        Changed(std::span<const Mark>(m_last).first(std::min(count, m_last.size())), marks.first(count), pixels);
        std::swap(m_changed, m_sinceKept);
        m_resting.clear();
        m_moving.clear();
        float moving = 0;
        for (const Rect& area : m_changed) {
            const bool moves =
                std::ranges::any_of(m_sinceKept, [&](const Rect& moved) { return moved.Overlaps(area); });
            (moves ? m_moving : m_resting).push_back(area);
            if (moves) moving += area.width * area.height;
        }
        const float most = m_view.width * m_view.height * kMostPatchedMoving;
        if (m_moving.empty()) return false;
        // Where what moves covers too much of the screen for drawing it all over the picture to pay, as where a piece
        // dragged among others and the glows about them leave it out of date, the picture is painted again in its
        // largest areas, where that spares the most, until what is drawn over it fits: the pass of all of them would
        // cost one frame, a press's, as much as the frame itself, only for most of what moves there to be out of date
        // again in the next.
        const auto size = [](const Rect& area) { return area.width * area.height; };
        const bool tooMuch = moving > most;
        if (tooMuch) {
            std::ranges::sort(m_moving, std::ranges::greater{}, size);
            std::size_t painted = 0;
            for (; painted < m_moving.size() && moving > most; ++painted) moving -= size(m_moving[painted]);
            m_resting.insert(m_resting.end(), m_moving.begin(),
                             m_moving.begin() + static_cast<std::ptrdiff_t>(painted));
            m_moving.erase(m_moving.begin(), m_moving.begin() + static_cast<std::ptrdiff_t>(painted));
        }
        // What rests over fewer pixels than a pass costs, as the pieces that a merge leaves among a board's figures,
        // is drawn over the picture with what moves while there is room for it, and for what may begin to move next.
        float resting = 0;
        for (const Rect& area : m_resting) resting += size(area);
        if (!tooMuch && resting * pixels.x * pixels.y < kPixelsAPass &&
            moving + resting <= m_view.width * m_view.height * kMostPatchedWithResting) {
            m_moving.insert(m_moving.end(), m_resting.begin(), m_resting.end());
            m_resting.clear();
        }
        m_changed.swap(m_resting);
        if (!m_changed.empty()) PaintUnder(first, first + count - 1);
        m_stale = m_moving;
        m_patches = m_moving;
        m_patchedFrames = 0;
        m_kept.assign(marks.begin(), marks.begin() + static_cast<std::ptrdiff_t>(count));
        return true;
    }

    /// Draws those from `first` to `last` into the kept picture, within each area of `m_changed`, in one pass: each is
    /// cut to the areas that it meets, and the rest of the picture is left as it is. With `over`, they are drawn over
    /// what the picture shows there.
    void PaintUnder(std::size_t first, std::size_t last, bool over = false) {
        const auto start = std::chrono::steady_clock::now();
        if (m_keptBorrowed) OwnKeptPicture();
        Texture& picture = *m_keptSprite->texture;
        m_under.Begin(m_view, m_pixelsPerUnit);
        if (!m_grown.empty()) AddUnder(m_under, m_grownFirst, m_grownLast, m_grown);
        AddUnder(m_under, first, last, m_changed, over);
        m_under.Finish();
        m_repainted += m_under.Filled();
        std::vector<Rect> areas = m_changed;
        areas.insert(areas.end(), m_grown.begin(), m_grown.end());
        m_painted.insert(m_painted.end(), areas.begin(), areas.end());
        // Where the picture was left out of date is up to date once painted.
        std::erase_if(m_stale, [&](const Rect& stale) {
            return std::ranges::any_of(areas, [&](const Rect& area) { return Encloses(area, stale); });
        });
        PaintWithin(m_under, picture, areas);
        m_grown.clear();
        m_cost.repaintMs += Milliseconds(start);
    }

    /// The texture of a graphic that shows all of a target of the kept picture's size over the whole view, unfaded and
    /// untinted, just as the picture is drawn; null for any other.
    TexturePtr StillOfTheView(const Drawn& drawn, int width, int height) const {
        if (!drawn.opaque || drawn.material || drawn.stencil != StencilState{} || drawn.layer ||
            drawn.color != Color::White())
            return nullptr;
        const Mesh& mesh = *drawn.mesh;
        if (mesh.VertexCount() != 4 || mesh.Indices().size() != 6 || mesh.Runs().size() != 1 || mesh.Runs()[0].additive)
            return nullptr;
        const TexturePtr& texture = mesh.Runs()[0].texture;
        if (!texture || !texture->IsTarget() || texture->Width() != width || texture->Height() != height)
            return nullptr;
        // The same corners with the same texels, and the two triangles over the quad, not folded over each other.
        Mesh whole;
        whole.AddSprite(*Sprite::Create(texture), m_view.Min(), m_view.Max());
        const float near = std::max(m_view.width, m_view.height) * 1e-5f;
        const auto same = [&](const Vertex& mine, const Vertex& picture) {
            const Vec2 at = drawn.transform * mine.position;
            return std::abs(at.x - picture.position.x) <= near && std::abs(at.y - picture.position.y) <= near &&
                   std::abs(mine.uv.x - picture.uv.x) <= 1e-5f && std::abs(mine.uv.y - picture.uv.y) <= 1e-5f &&
                   mine.color == Color32(Color::White());
        };
        const std::span<const Vertex> corners = mesh.Vertices();
        for (const Vertex& corner : whole.Vertices()) {
            if (std::ranges::none_of(corners, [&](const Vertex& mine) { return same(mine, corner); })) return nullptr;
        }
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Vec2 a = corners[i].position, b = corners[(i + 1) % corners.size()].position;
            if ((a.x == b.x) == (a.y == b.y)) return nullptr;
        }
        const std::array<std::uint32_t, 6> quad{0, 1, 2, 0, 2, 3}, turned{0, 1, 2, 2, 3, 0};
        if (!std::ranges::equal(mesh.Indices(), quad) && !std::ranges::equal(mesh.Indices(), turned)) return nullptr;
        return texture;
    }

    /// Before a picture that is a still of the screen is painted into: a picture of its own, which shows the same.
    void OwnKeptPicture() {
        const Texture& texture = *m_keptSprite->texture;
        const SpritePtr still =
            std::exchange(m_keptSprite, Sprite::Create(Texture::CreateTarget(texture.Width(), texture.Height())));
        m_keptBorrowed = false;
        m_keptMesh.Clear();
        m_keptMesh.AddSprite(*still, m_view.Min(), m_view.Max());
        m_under.Begin(m_view, m_pixelsPerUnit);
        m_under.Add(m_keptMesh, {.localBounds = m_view, .color = Color::White(), .clip = m_view, .opaque = true});
        m_under.Finish();
        m_repainted += m_under.Filled();
        const Rect whole[] = {m_view};
        PaintWithin(m_under, *m_keptSprite->texture, whole);
        m_keptMesh.Clear();
    }

    /// Paints a list into a picture of the view, within the box round those areas.
    void PaintWithin(const DrawList& list, Texture& picture, std::span<const Rect> areas) {
        m_repaintCalls += static_cast<int>(list.Batches().size());
        const Vec2 scale{picture.Width() / m_view.width, picture.Height() / m_view.height};
        Extent painted;
        for (const Rect& area : areas) {
            painted.Include(area.Min());
            painted.Include(area.Max());
        }
        const Rect box = painted.Box();
        const int left = static_cast<int>(std::lround((box.x - m_view.x) * scale.x));
        const int right = static_cast<int>(std::lround((box.Max().x - m_view.x) * scale.x));
        const int top = static_cast<int>(std::lround((m_view.Max().y - box.Max().y) * scale.y));
        const int bottom = static_cast<int>(std::lround((m_view.Max().y - box.y) * scale.y));
        Painter::PaintInto(list, picture, kBackground, {left, top, right - left, bottom - top}, false);
    }

    /// The colour, with its alpha, of a dim that is one plain colour all over and drawn the plain way; none for
    /// another.
    static std::optional<Color> WashOf(const Drawn& dim) {
        if (!dim.covers || dim.opaque || dim.material || dim.stencil != StencilState{}) return std::nullopt;
        const std::span<const Vertex> corners = dim.mesh->Vertices();
        if (corners.empty() ||
            !std::ranges::all_of(corners, [&](const Vertex& v) { return v.color == corners[0].color; }))
            return std::nullopt;
        const Color32 own = corners[0].color;
        const Color wash = dim.color * Color{own.r / 255.f, own.g / 255.f, own.b / 255.f, own.a / 255.f};
        // Nothing that blending would take in a step.
        if (Color32(wash).a == 0) return std::nullopt;
        return wash;
    }

    /// The picture under a window with its dim (at `dim`) drawn over it, for as long as the dim stays as it is:
    /// brought up to date where the picture under it was. Null while the dim changes, when there is none, or unless the
    /// kept picture stands for all that lies under it (`whole`).
    const Sprite* Dimmed(std::size_t dim, bool paint, bool whole) {
        const std::optional<Mark> mark = dim < m_drawn.size() ? MarkOf(m_drawn[dim]) : std::nullopt;
        const bool still = mark && m_lastDim == mark;
        m_lastDim = mark;
        if (!still || !whole) {
            m_dimmedMark.reset();
            return nullptr;
        }
        Texture& under = *m_keptSprite->texture;
        const bool fits = m_dimmedSprite && m_dimmedContext == GraphicsDevice::Context() &&
                          m_dimmedSprite->texture->Width() == under.Width() &&
                          m_dimmedSprite->texture->Height() == under.Height();
        const bool current = fits && m_dimmedMark == mark;
        if (current && m_painted.empty()) return m_dimmedSprite.get();
        if (!paint) return nullptr;
        if (!fits) {
            // No more than two pictures of the screen at once.
            m_spareLayer.reset();
            m_dimmedSprite = Sprite::Create(Texture::CreateTarget(under.Width(), under.Height()));
        }
        m_dimmedContext = GraphicsDevice::Context();
        if (!current) m_painted.assign(1, m_view);
        const auto start = std::chrono::steady_clock::now();
        const Drawn& drawn = m_drawn[dim];
        m_under.Begin(m_view, m_pixelsPerUnit);
        m_keptMesh.Clear();
        m_keptMesh.AddSprite(*m_keptSprite, m_view.Min(), m_view.Max());
        for (const Rect& area : m_painted) {
            m_under.Add(m_keptMesh, {.localBounds = m_view, .color = Color::White(), .clip = area, .opaque = true});
            m_under.Add(*drawn.mesh, {drawn.transform, drawn.localBounds, drawn.color, drawn.material,
                                      Intersection(drawn.clip, area), drawn.stencil, drawn.opaque});
        }
        m_under.Finish();
        m_repainted += m_under.Filled();
        PaintWithin(m_under, *m_dimmedSprite->texture, m_painted);
        m_cost.repaintMs += Milliseconds(start);
        m_dimmedMark = mark;
        return m_dimmedSprite.get();
    }

    /// Adds those from `first` to `last` to `list`, each cut to the areas that it meets, over a blank in each area
    /// unless the first drawn hides what was there anyway or they are drawn `over` it: within the areas, what a
    /// picture of them shows. `inFrame`, drawn in the frame itself, they are also left out where what is drawn over
    /// them hides them.
    void AddUnder(DrawList& list, std::size_t first, std::size_t last, std::span<const Rect> areas, bool over = false,
                  bool inFrame = false) {
        if (!over && !m_drawn[first].opaque) {
            m_blank.Clear();
            m_blank.Use(nullptr);
            m_blank.AddRect(m_view.Min(), m_view.Max(), {}, {});
            for (const Rect& area : areas) {
                list.Add(m_blank, {.localBounds = m_view, .color = kBackground, .clip = area, .opaque = true});
            }
        }
        for (std::size_t i = first; i <= last; ++i) {
            const Drawn& drawn = m_drawn[i];
            if (inFrame ? drawn.hidden : drawn.hiddenUnder) continue;
            // Into the picture, what hides it lies under the same dim.
            const std::size_t hiding =
                inFrame ? std::numeric_limits<std::size_t>::max() : std::min<std::size_t>(last, drawn.nextCover - 1);
            const Rect bounds = Intersection(drawn.transform.Bounds(drawn.localBounds), drawn.clip);
            // One that meets none of the areas is not drawn in them, however solid ones cut it.
            if (std::ranges::none_of(areas, [&](const Rect& area) { return bounds.Overlaps(area); })) continue;
            // A large one that solid ones hide in part is drawn where those among these leave it showing.
            m_carved.assign(1, m_view);
            if (drawn.pieceCount > 0) {
                m_carved.assign(1, drawn.box);
                const auto from = std::ranges::upper_bound(m_solids, i);
                const auto to = std::ranges::upper_bound(m_solids, hiding);
                Carve(drawn.box, HidingOf(std::span<const std::size_t>(from, to), i, hiding), m_carved, 0);
            }
            m_clips.clear();
            for (const Rect& area : areas) {
                const Rect clip = Intersection(drawn.clip, area);
                if (!bounds.Overlaps(area) || clip.width <= 0 || clip.height <= 0) continue;
                // Nor where something solid among them hides it.
                const Rect shows = Intersection(drawn.box, area);
                if (drawn.stencil.written == 0 && (HiddenIn(shows, i + 1, hiding) || HiddenInLayer(shows, i, hiding)))
                    continue;
                for (const Rect& piece : m_carved) {
                    const Rect shown = Intersection(clip, piece);
                    if (shown.width > 0 && shown.height > 0) m_clips.push_back(shown);
                }
            }
            const DrawList::Placement placement{drawn.transform, drawn.localBounds, drawn.color, drawn.material,
                                                drawn.clip,      drawn.stencil,     drawn.solid};
            // One over the whole view, such as a window's dim, lies over all that the areas hold: drawn in all of
            // them at once, it takes one call however many of them there are, where area by area it took one for
            // each that lay over the one before's. Another drawn so would lift what it is drawn with in one area over
            // all that lies in the others, so it is drawn area by area.
            if (drawn.covers) {
                if (!m_clips.empty()) list.Add(*drawn.mesh, placement, m_clips);
                continue;
            }
            list.AddEach(*drawn.mesh, placement, m_clips);
        }
    }

    /// What a faded group draws among `m_drawn`, from `from` on: the first of it to the last, if nothing else lies in
    /// between but the masks that it begins and ends, and it begins and leaves all the masks that what it draws is
    /// inside. Empty otherwise, as when an override lifts part of it over other things.
    Run RunOf(const void* layer, std::size_t from) const {
        const Node* node = static_cast<const CanvasGroup*>(layer)->GetNode();
        const auto masksIn = [&](const Drawn& drawn) {
            return drawn.stencil.written != 0 && drawn.graphic->GetNode()->IsUnder(node);
        };
        std::size_t begin = from;
        while (begin < m_drawn.size() && m_drawn[begin].layer != layer) ++begin;
        if (begin == m_drawn.size()) return {};
        while (begin > from && masksIn(m_drawn[begin - 1])) --begin;
        std::size_t end = begin;
        std::uint8_t entered = 0;
        for (; end < m_drawn.size(); ++end) {
            const Drawn& drawn = m_drawn[end];
            const bool masks = masksIn(drawn);
            if (drawn.layer != layer && !masks) break;
            if ((drawn.stencil.tested & ~entered) != 0) return {};
            if (masks) entered = drawn.role == 1 ? entered | drawn.stencil.written : entered & ~drawn.stencil.written;
        }
        if (entered != 0) return {};
        for (std::size_t i = end; i < m_drawn.size(); ++i) {
            if (m_drawn[i].layer == layer) return {};
        }
        return {begin, end};
    }

    /// Whether `graphic` was drawn, or stood for, in the last frame painted.
    bool WasDrawn(const Graphic* graphic) const { return std::ranges::binary_search(m_lastDrawn, graphic); }

    /// Walks the group of `layer` into `m_layerWalk`, as it looks at an alpha of 1 in its own space, where the screen
    /// size `screen` shows its rect; gives the marks of what it draws in `m_layerMarks`. False unless the layer can
    /// stand for `run`, what the group draws on the screen: the group stands upright inside no clip, its rect is
    /// the size of the view, and it draws nothing outside that rect nor anything that may change unmarked.
    bool WalkLayer(const void* layer, const Run* run, Vec2 screen) {
        Node& node = *static_cast<const CanvasGroup*>(layer)->GetNode();
        const Affine& toCanvas = node.ToCanvas();
        if (toCanvas.xAxis.y != 0 || toCanvas.yAxis.x != 0 || !(toCanvas.xAxis.x > 0) || !(toCanvas.yAxis.y > 0))
            return false;
        const Rect view = node.LocalRect();
        if (!(std::abs(view.width - m_view.width) < 0.5f && std::abs(view.height - m_view.height) < 0.5f)) return false;
        for (const Node* above = node.Parent(); above; above = above->Parent()) {
            for (const Component* component : above->Components()) {
                const DrawRole role = component->GetDrawRole();
                if (component->Enabled() && (role == DrawRole::RectMask || role == DrawRole::Mask)) return false;
            }
        }
        if (!m_layerWalk) m_layerWalk = std::make_unique<Batcher>();
        Batcher& walk = *m_layerWalk;
        walk.Collect(node, view, screen.x / view.width, toCanvas.Inverse(), nullptr, true);
        const auto graphics = [](std::span<const Drawn> drawn) {
            return std::ranges::count_if(drawn, [](const Drawn& one) { return one.stencil.written == 0; });
        };
        if (run) {
            const std::span<const Drawn> shown(m_drawn.begin() + static_cast<std::ptrdiff_t>(run->begin),
                                               m_drawn.begin() + static_cast<std::ptrdiff_t>(run->end));
            if (graphics(walk.m_drawn) != graphics(shown)) return false;
        }
        // A pixel's grace, for the rounding of the way back from the screen.
        const Rect within{view.x - 1, view.y - 1, view.width + 2, view.height + 2};
        m_layerMarks.clear();
        for (const Drawn& drawn : walk.m_drawn) {
            if (!Encloses(within, Intersection(drawn.transform.Bounds(drawn.localBounds), drawn.clip))) return false;
            const std::optional<Mark> mark = MarkOf(drawn, false);
            if (!mark) return false;
            m_layerMarks.push_back({*mark, drawn.transform, Intersection(drawn.clip, within)});
        }
        return true;
    }

    /// Whether two marks of the layer are of the same graphic drawn the same, in about the same place: the way
    /// back from the screen to the group's own space rounds differently as the group scales.
    static bool Alike(const LayerMark& a, const LayerMark& b) {
        const auto near = [](Vec2 p, Vec2 q, float by) {
            return std::abs(p.x - q.x) <= by && std::abs(p.y - q.y) <= by;
        };
        constexpr float kUnits = 0.01f, kAxes = 1e-4f;
        return a.mark.id == b.mark.id && a.mark.hash == b.mark.hash &&
               near(a.transform.xAxis, b.transform.xAxis, kAxes) && near(a.transform.yAxis, b.transform.yAxis, kAxes) &&
               near(a.transform.origin, b.transform.origin, kUnits) && near(a.clip.Min(), b.clip.Min(), kUnits) &&
               near(a.clip.Max(), b.clip.Max(), kUnits);
    }

    /// How much of the layer has changed since it was painted, with the areas in the `m_changed` of `m_layerWalk`.
    float LayerChanged(Vec2 screen) {
        Batcher& walk = *m_layerWalk;
        m_places.clear();
        for (std::size_t i = 0; i < m_fading.painted.size(); ++i)
            m_places.insert_or_assign(m_fading.painted[i].mark.id, i);
        m_layerNow.clear();
        m_layerPainted.clear();
        for (const LayerMark& painted : m_fading.painted) m_layerPainted.push_back(painted.mark);
        for (const LayerMark& now : m_layerMarks) {
            const auto found = m_places.find(now.mark.id);
            if (found != m_places.end() && Alike(m_fading.painted[found->second], now)) {
                m_layerNow.push_back(m_fading.painted[found->second].mark);
                continue;
            }
            Mark moved = now.mark;
            // Where it is drawn is left out of the hash; one drawn elsewhere is still not what was painted.
            if (found != m_places.end() && m_fading.painted[found->second].mark.hash == moved.hash)
                moved.hash ^= 0x9e3779b97f4a7c15u;
            m_layerNow.push_back(moved);
        }
        return walk.Changed(m_layerPainted, m_layerNow, {screen.x / walk.m_view.width, screen.y / walk.m_view.height});
    }

    /// Paints what `m_layerWalk` collected into the layer, within the box round `areas` of the layer's view: those
    /// from `from` up to before `end`, over what the layer holds there when `from` is not the first.
    void PaintLayer(std::span<const Rect> areas, std::size_t from = 0,
                    std::size_t end = std::numeric_limits<std::size_t>::max()) {
        const auto start = std::chrono::steady_clock::now();
        Batcher& walk = *m_layerWalk;
        Texture& picture = *m_fading.sprite->texture;
        // The picture shows the part of the group's space round what it draws.
        const Rect& view = m_fading.area;
        const Vec2 scale{picture.Width() / view.width, picture.Height() / view.height};
        Extent painted;
        for (const Rect& area : areas) {
            painted.Include(area.Min());
            painted.Include(area.Max());
        }
        // In whole pixels of the layer.
        const Rect box = Intersection(Intersection(painted.Box(), view), walk.m_view);
        const int left = static_cast<int>(std::floor((box.x - view.x) * scale.x));
        const int right = static_cast<int>(std::ceil((box.Max().x - view.x) * scale.x));
        const int top = static_cast<int>(std::floor((view.Max().y - box.Max().y) * scale.y));
        const int bottom = static_cast<int>(std::ceil((view.Max().y - box.y) * scale.y));
        const Rect within = Rect::FromCorners(
            {view.x + static_cast<float>(left) / scale.x, view.Max().y - static_cast<float>(bottom) / scale.y},
            {view.x + static_cast<float>(right) / scale.x, view.Max().y - static_cast<float>(top) / scale.y});
        walk.m_list.Begin(view, walk.m_pixelsPerUnit);
        walk.AddAll(std::max(from, walk.FirstShown()), &within, end);
        walk.m_list.Finish();
        // What is painted over the part painted before keeps it.
        Painter::PaintInto(walk.m_list, picture, Color::Clear(), {left, top, right - left, bottom - top}, from == 0);
        m_repaintCalls += static_cast<int>(walk.m_list.Batches().size());
        m_repainted += walk.m_list.Filled() * view.width * view.height / (m_view.width * m_view.height);
        m_fading.painted.assign(m_layerMarks.begin(), m_layerMarks.end());
        m_fading.content = WalkedContent();
        m_cost.repaintMs += Milliseconds(start);
    }

    /// Where the group that `m_layerWalk` walked draws, in whole pixels of its layer and one more all round: the
    /// layer is drawn only there.
    Rect WalkedContent() const { return WalkedContent(m_fading.screen); }
    /// The same, for a layer at the screen size `screen`.
    Rect WalkedContent(Vec2 screen) const {
        const Batcher& walk = *m_layerWalk;
        Extent drawn;
        for (const Drawn& one : walk.m_drawn) {
            if (one.stencil.written != 0 || !(one.box.width > 0 && one.box.height > 0)) continue;
            drawn.Include(one.box.Min());
            drawn.Include(one.box.Max());
        }
        if (drawn.IsEmpty()) return {};
        const Rect& view = walk.m_view;
        const Vec2 scale{screen.x / view.width, screen.y / view.height};
        const Vec2 low = (drawn.min - view.Min()) * scale, high = (drawn.max - view.Min()) * scale;
        const Vec2 units{1 / scale.x, 1 / scale.y};
        return Intersection(Rect::FromCorners(view.Min() + Vec2{std::floor(low.x) - 1, std::floor(low.y) - 1} * units,
                                              view.Min() + Vec2{std::ceil(high.x) + 1, std::ceil(high.y) + 1} * units),
                            view);
    }

    /// Lets the layer go.
    void GiveLayerUp() {
        m_fading.mesh.Clear();
        m_spareShows.reset();
        if (m_fading.sprite && m_fading.context == GraphicsDevice::Context()) {
            // Painted whole, it shows what its marks say: the same window fading in again next, or one made anew
            // that draws the same, is painted only where it differs.
            if (m_fading.whole)
                m_spareShows = SpareShows{
                    m_fading.group, m_fading.view, m_fading.area, m_fading.screen, std::move(m_fading.painted),
                    m_fading.sprite};
            m_spareLayer = std::move(m_fading.sprite);
            m_spareContext = m_fading.context;
            m_spareFrames = 0;
        }
        m_fading = FadingLayer{};
    }

    /// How the frame draws a group that fades in from nothing over the last window's dim (at `cover`), such as a
    /// window's: it is painted at an alpha of 1, in its own space, into a layer, half in the frame in which it comes
    /// showing nothing and half in the first frame of the fade, which leaves it out (or whole in that frame, when it
    /// was there before); from the next frame on, the layer stands for it, placed where it stands and faded as a
    /// whole, so that what it draws neither blends on its own nor has the screen drawn whole under it. Where the group
    /// changes, the layer is mended; one that changes over much of it, or no longer fits, is drawn as it is for the
    /// rest of the fade. Once the group stands at an alpha of 1, or is gone, it is drawn as it is, and the layer is
    /// let go.
    void ChooseLayer(std::size_t cover, bool windowed, bool paint, Vec2 screen, bool washed) {
        m_layerShown = LayerShown::Direct;
        m_layerRun = {};
        if (paint) m_layerLeft = false;
        if (m_blending) {
            // Blended back for the rest of its fade, or drawn as it is in a frame where the picture is not all that
            // lies under it.
            if (BlendsBack(cover, windowed) || !paint) return;
            // Begun as the group came at an alpha that shows nothing, it waits a few frames for it to show.
            const bool alive = windowed && m_blending->group.IsAlive();
            if (alive && (RunOf(m_blending->layer, cover + 1).end > 0 ||
                          (UnseenOver(m_blending->layer, cover) && m_blending->waited++ < kMostLayerWaits)))
                return;
            m_blending.reset();
        }
        if (m_fading.sprite && KeepsLayer(cover, windowed, paint, screen)) return;
        if (!paint || !windowed || m_dimmedSprite || screen.x < 1 || screen.y < 1) return;
        // A group that has just come over the dim at an alpha that shows nothing, as a window's that is about to fade
        // in: half of its layer is painted now, while nothing of it is drawn, and the rest in the next frame.
        for (const auto& [layer, at] : m_unseenLayers) {
            if (at <= cover || std::ranges::binary_search(m_lastUnseen, layer)) continue;
            // A frame that has painted as much as a pass into the screen's picture already, as what comes to rest
            // under a shop's dim, leaves all of the layer to the next one while a picture as large as the screen waits
            // for it: its first part would cost a pass of its own, and working out where that ends would cost this
            // frame a walk and a batching of the group, for nothing where the rest falls in the next all the same.
            // Only under a dim that washes the picture: another, once it stands still, is drawn into a copy of the
            // picture, beside which no layer is begun.
            if (washed && SpareFits(screen) && m_repainted * screen.x * screen.y >= kPixelsAPass) {
                m_layerLeft = true;
                return;
            }
            if (!WalkLayer(layer, nullptr, screen) || !LargeEnough()) continue;
            if (StartsBlendingBack(layer, screen)) return;
            if (BeginLayer(layer, screen) && MendKeptLayer()) return;
            m_fading.split = SplitOfLayer();
            if (m_fading.split > 0) PaintLayer(std::span<const Rect>(&m_fading.content, 1), 0, m_fading.split);
            m_fading.whole = false;
            return;
        }
        // One that shows for the first time since it was there showing nothing is painted whole, and left out.
        std::size_t at = cover + 1;
        while (at < m_drawn.size() && !m_drawn[at].layer) ++at;
        if (at == m_drawn.size()) return;
        const void* layer = m_drawn[at].layer;
        const Run run = RunOf(layer, cover + 1);
        if (run.end <= run.begin || !std::ranges::binary_search(m_lastUnseen, layer)) return;
        // From nothing: none of it was drawn the frame before. One that comes at an alpha that it keeps is drawn as
        // it is.
        for (std::size_t i = run.begin; i < run.end; ++i) {
            if (WasDrawn(m_drawn[i].graphic)) return;
        }
        if (!WalkLayer(layer, &run, screen) || !LargeEnough()) return;
        if (StartsBlendingBack(layer, screen)) {
            BlendsBack(cover, windowed);
            return;
        }
        // One that shows what it showed the last time stands for the group at once.
        if (BeginLayer(layer, screen) && MendKeptLayer()) {
            m_fading.shown = true;
            m_layerShown = LayerShown::Layer;
            m_layerRun = run;
            return;
        }
        // Only where it draws, which is all that the layer shows.
        PaintLayer(std::span<const Rect>(&m_fading.content, 1));
        m_layerShown = LayerShown::Painted;
        m_layerRun = run;
    }

    /// Gives the marks of a picture that another group painted the graphics of the one walked now that draw the same
    /// in the same place of the drawing order: a window made anew each time that it opens draws what it drew the
    /// last time with graphics of its own. The rest are left to no graphic, as what is no longer drawn.
    void PairByOrder() {
        for (std::size_t i = 0; i < m_fading.painted.size(); ++i) {
            LayerMark& painted = m_fading.painted[i];
            LayerMark as = painted;
            if (i < m_layerMarks.size()) as.mark.id = m_layerMarks[i].mark.id;
            // A graphic's mark is four times its address, which is far below these.
            painted.mark.id =
                i < m_layerMarks.size() && Alike(as, m_layerMarks[i]) ? as.mark.id : ~std::uint64_t{0} - i;
        }
    }

    /// Paints the layer begun over a picture that shows what a group drew in the same place the last time, only where
    /// what the group draws now differs. False where it has changed over much of it: then it is painted as a new one.
    bool MendKeptLayer() {
        if (LayerChanged(m_fading.screen) > 0) {
            Extent box;
            for (const Rect& area : m_layerWalk->m_changed) {
                box.Include(area.Min());
                box.Include(area.Max());
            }
            if (box.Box().width * box.Box().height > m_fading.view.width * m_fading.view.height * kMostMendedOfALayer)
                return false;
            PaintLayer(m_layerWalk->m_changed);
        }
        m_fading.whole = true;
        m_cost.layerKept = true;
        return true;
    }

    /// How the frame draws the group whose layer is held; false once the layer is given up.
    bool KeepsLayer(std::size_t cover, bool windowed, bool paint, Vec2 screen) {
        const bool alive = windowed && m_fading.group.IsAlive();
        const Run run = alive ? RunOf(m_fading.layer, cover + 1) : Run{};
        const bool fades = run.end > run.begin;
        const bool same = m_fading.context == GraphicsDevice::Context() && m_fading.screen == screen;
        // Prepared only, a frame does not paint: where the layer would be painted, it draws the group as it is.
        if (!fades) {
            // Begun as the group came at an alpha that shows nothing, the layer waits a few frames for it to show.
            const bool waits = alive && same && !m_fading.shown && UnseenOver(m_fading.layer, cover) &&
                               m_fading.waited < kMostLayerWaits;
            if (!paint) return true;
            if (!waits) return GiveLayerUp(), false;
            ++m_fading.waited;
            if (!m_fading.whole) {
                if (!WalkLayer(m_fading.layer, nullptr, screen) || !WalkedFits()) return GiveLayerUp(), false;
                FinishLayer(screen);
            }
            return true;
        }
        const bool stands = same && WalkLayer(m_fading.layer, &run, screen) && WalkedFits();
        if (!paint && (!stands || !m_fading.whole)) return true;
        if (!stands) {
            m_cost.layerDropped = true;
            return GiveLayerUp(), false;
        }
        if (!m_fading.whole) {
            // The rest of it is painted now, and the group is left out once more.
            FinishLayer(screen);
            m_layerShown = LayerShown::Painted;
            m_layerRun = run;
            return true;
        }
        if (LayerChanged(screen) > 0) {
            if (!paint) return true;
            Extent box;
            for (const Rect& area : m_layerWalk->m_changed) {
                box.Include(area.Min());
                box.Include(area.Max());
            }
            if (box.Box().width * box.Box().height > m_fading.view.width * m_fading.view.height * kMostMendedOfALayer) {
                m_cost.layerDropped = true;
                return GiveLayerUp(), false;
            }
            PaintLayer(m_layerWalk->m_changed);
            m_cost.layerMended = true;
        }
        m_fading.shown = true;
        m_layerShown = LayerShown::Layer;
        m_layerRun = run;
        return true;
    }

    /// Whether the group of `layer` was walked this frame after the dim at `cover` and showed nothing.
    bool UnseenOver(const void* layer, std::size_t cover) const {
        return std::ranges::any_of(m_unseenLayers,
                                   [&](const Unseen& unseen) { return unseen.layer == layer && unseen.at > cover; });
    }

    /// Whether what `m_layerWalk` found lies within the part of the group's space that the layer's picture shows.
    bool WalkedFits() const {
        const Rect content = WalkedContent();
        // A hundredth of a unit's grace, for the rounding of the picture's size.
        constexpr float kGrace = 0.01f;
        const Rect& area = m_fading.area;
        return content.width <= 0 || content.height <= 0 ||
               Encloses({area.x - kGrace, area.y - kGrace, area.width + 2 * kGrace, area.height + 2 * kGrace}, content);
    }

    /// Whether the last layer's picture, or the one made ahead, would hold a layer as large as the screen.
    bool SpareFits(Vec2 screen) const { return SpareHolds(screen); }

    /// Whether it would hold a layer of `size`, in pixels.
    bool SpareHolds(Vec2 size) const {
        return m_spareLayer && m_spareContext == GraphicsDevice::Context() &&
               m_spareLayer->texture->Width() >= static_cast<int>(size.x) &&
               m_spareLayer->texture->Height() >= static_cast<int>(size.y);
    }

    /// Whether what `m_layerWalk` found covers enough of the view to be worth a layer.
    bool LargeEnough() const {
        Extent over;
        for (const Drawn& drawn : m_layerWalk->m_drawn) {
            if (drawn.stencil.written != 0 || !(drawn.box.width > 0 && drawn.box.height > 0)) continue;
            over.Include(drawn.box.Min());
            over.Include(drawn.box.Max());
        }
        return !over.IsEmpty() && over.Box().width * over.Box().height >= kLeastLayered * m_view.width * m_view.height;
    }

    /// Takes a picture for the layer of the group of `layer`, which `m_layerWalk` has walked: the one kept since the
    /// last fade, if it fits, as giving memory to the device and taking it back costs a frame. Whether that shows what
    /// a group of the same size drew in the same place: its marks are then those of what it shows.
    bool BeginLayer(const void* layer, Vec2 screen) {
        const std::optional<SpareShows> shows = std::exchange(m_spareShows, std::nullopt);
        m_fading.group = static_cast<const CanvasGroup*>(layer)->Id();
        m_fading.layer = layer;
        m_fading.view = m_layerWalk->m_view;
        m_fading.context = GraphicsDevice::Context();
        m_fading.screen = screen;
        m_fading.content = WalkedContent();
        // Only as large as what the group draws, whose top left corner it shows at its own: the memory that the device
        // takes for it, and the time, go with its size. A larger one kept from the last fade serves in part.
        // It begins an even number of pixels from the view's left and top, as a renderer works out how fast a picture
        // changes (as a text's edge is smoothed) over squares of four pixels: shifted by one, a text would look other
        // than it does on the screen.
        const Rect& view = m_fading.view;
        const Vec2 scale{screen.x / view.width, screen.y / view.height};
        const auto [left, top, width, height] = LayerPixelsOf(view, m_fading.content, screen);
        if (m_spareLayer && m_spareContext == m_fading.context && m_spareLayer->texture->Width() >= width &&
            m_spareLayer->texture->Height() >= height) {
            m_fading.sprite = std::move(m_spareLayer);
            m_aside.reset();
        } else {
            // One that does not fit is made larger, so that the next windows of either size share it.
            const bool spare = m_spareLayer && m_spareContext == m_fading.context;
            const int wide = spare ? std::max(width, m_spareLayer->texture->Width()) : width;
            const int high = spare ? std::max(height, m_spareLayer->texture->Height()) : height;
            m_spareLayer.reset();
            m_fading.sprite = Sprite::Create(Texture::CreateTarget(wide, high));
        }
        const Texture& picture = *m_fading.sprite->texture;
        const Vec2 size{static_cast<float>(picture.Width()) / scale.x, static_cast<float>(picture.Height()) / scale.y};
        const Vec2 corner{view.x + static_cast<float>(left) / scale.x,
                          view.Max().y - static_cast<float>(top) / scale.y};
        m_fading.area = Rect::FromCorners({corner.x, corner.y - size.y}, {corner.x + size.x, corner.y});
        m_fading.mesh.Clear();
        m_fading.mesh.AddSprite(*m_fading.sprite, m_fading.area.Min(), m_fading.area.Max());
        m_cost.layerMade = true;
        m_fading.painted.clear();
        const bool same = shows && shows->sprite.lock() == m_fading.sprite && shows->view == view &&
                          shows->area == m_fading.area && shows->screen == screen;
        if (same) {
            m_fading.painted = shows->painted;
            if (!(shows->group == m_fading.group)) PairByOrder();
        }
        return same;
    }

    /// Where a layer's picture begins, in pixels from the left and the top of the group's rect `view` at the screen
    /// size `screen`, and how large it is to hold `content`, the part of the rect where the group draws.
    struct LayerPixels {
        int left, top, width, height;
    };
    static LayerPixels LayerPixelsOf(const Rect& view, const Rect& content, Vec2 screen) {
        const Vec2 scale{screen.x / view.width, screen.y / view.height};
        const auto even = [](float pixels) { return 2 * static_cast<int>(std::floor(std::max(0.f, pixels) / 2)); };
        const int left = even((content.x - view.x) * scale.x);
        const int top = even((view.Max().y - content.Max().y) * scale.y);
        return {left, top, std::max(1, static_cast<int>(std::ceil((content.Max().x - view.x) * scale.x)) - left),
                std::max(1, static_cast<int>(std::ceil((view.Max().y - content.y) * scale.y)) - top)};
    }

    /// Paints the rest of the layer, begun the frame before, over what that frame painted; all of it anew where the
    /// group has changed since. `m_layerWalk` has walked it.
    void FinishLayer(Vec2 screen) {
        const bool changed = LayerChanged(screen) > 0 || m_layerWalk->m_drawn.size() < m_fading.split;
        const Rect content = WalkedContent();
        PaintLayer(std::span<const Rect>(&content, 1), changed ? 0 : m_fading.split);
        m_fading.whole = true;
    }

    /// Where in the drawing order of what `m_layerWalk` walked the first of the two frames that paint a layer stops,
    /// the rest drawn over it in the next: as near as may be to half of what the layer costs, by the area that its
    /// triangles fill and a share of a screen for each call, as the rest, drawn on their own, take a few more calls
    /// than they did among it; where no mask is open. A window's few large faces cost as much as its many small cells.
    std::size_t SplitOfLayer() {
        Batcher& walk = *m_layerWalk;
        walk.m_list.Begin(walk.m_view, walk.m_pixelsPerUnit);
        walk.AddAll(walk.FirstShown(), nullptr, std::numeric_limits<std::size_t>::max(), &m_layerCalls, &m_layerFilled);
        const auto cost = [&](std::size_t at) {
            return m_layerFilled[at] + static_cast<float>(m_layerCalls[at]) * kScreensACall;
        };
        // What this frame has painted already into the screen's picture, as what has just come to rest under the
        // window, counts towards its half.
        const float spent = m_repainted + static_cast<float>(m_repaintCalls) * kScreensACall;
        const float half = m_layerCalls.empty() ? 0 : std::max(0.f, (cost(m_layerCalls.size() - 1) - spent) / 2);
        // None of it, where this frame has painted as much as half of it already: the rest of the layer, and the
        // device's memory for it, fall in the next.
        std::size_t split = 0;
        float apart = half;
        if (!m_layerCalls.empty() && spent >= cost(m_layerCalls.size() - 1) / 2) return 0;
        for (std::size_t i = walk.FirstShown(); i < walk.m_drawn.size(); ++i) {
            const float off = std::abs(cost(i - walk.FirstShown()) - half);
            if (off < apart && walk.StartsAtTheTop(i + 1)) split = i + 1, apart = off;
        }
        return split;
    }

    /// The fading group's layer, placed where the group now stands and faded as it is.
    void AddLayer() {
        const auto* group = static_cast<const CanvasGroup*>(m_fading.layer);
        const float alpha = group->Alpha();
        ++m_graphics;
        if (!(alpha >= kLeastVisibleAlpha) || !(m_fading.content.width > 0 && m_fading.content.height > 0)) return;
        const Affine& toCanvas = group->GetNode()->ToCanvas();
        m_list.Add(m_fading.mesh, {.transform = toCanvas,
                                   .localBounds = m_fading.area,
                                   .color = {1, 1, 1, alpha},
                                   .clip = toCanvas.Bounds(m_fading.content)});
    }

    void Visit(Graphic& graphic, const Context& context, bool shown) override {
        Color color = graphic.DrawColor();
        color.a *= context.alpha;
        if (Stopped(graphic) || !shown) return;
        if (!(color.a >= kLeastVisibleAlpha)) {
            // A group that shows nothing yet, as a window's before it fades in.
            if (context.layer && !(context.alpha >= kLeastVisibleAlpha) &&
                (m_unseenLayers.empty() || m_unseenLayers.back().layer != context.layer))
                m_unseenLayers.push_back({context.layer, m_drawn.size()});
            return;
        }
        const StencilState stencil = StencilFor(graphic, context);
        if (!Add(graphic, graphic.IsMaskable() ? context.clip : Context().clip, color, graphic.GetMaterial().get(),
                 stencil)) {
            return;
        }
        Drawn& drawn = m_drawn.back();
        const Material* material = drawn.material;
        const bool plain = context.maskDepth == 0 && stencil == StencilState{} &&
                           (!material || material->GetShader() == Shader::Default);
        // One said to be opaque need not be a plain quad; it is opaque wherever it is drawn. Turned, the box round it
        // covers the view where it does not.
        const bool markedOpaque = graphic.IsOpaque() && !material && context.maskDepth == 0 && color.a >= 1 &&
                                  drawn.transform.xAxis.y == 0 && drawn.transform.yAxis.x == 0 &&
                                  Encloses(drawn.transform.Bounds(drawn.localBounds), m_view) &&
                                  Encloses(drawn.clip, m_view);
        drawn.covers = markedOpaque || (plain && CoversView(*drawn.mesh, drawn.transform, m_view, drawn.clip));
        const auto ownAlphaWhole = [&] {
            return std::ranges::all_of(drawn.mesh->Vertices(), [](const Vertex& v) { return v.color.a == 255; });
        };
        drawn.opaque = markedOpaque || (drawn.covers && color.a >= 1 && ownAlphaWhole());
        // Faded by a group, it hides only what that group draws under it, which the group fades with it: drawn so,
        // the group looks as one layer faded as a whole does, and its window's faces hide each other as it fades in.
        drawn.layer = context.layer;
        const bool fadedAsItsLayer = drawn.layer && graphic.DrawColor().a >= 1 && context.alpha >= context.layerAlpha;
        // Whether what its mesh lets nothing through in, it draws so: unfaded (or faded as its layer), unturned and
        // drawn the plain way.
        const auto drawnAsItLies = [&] {
            return plain && (color.a >= 1 || fadedAsItsLayer) && drawn.transform.xAxis.y == 0 &&
                   drawn.transform.yAxis.x == 0 && std::ranges::none_of(drawn.mesh->Runs(), &Mesh::Run::additive) &&
                   ownAlphaWhole();
        };
        const bool solid = graphic.IsSolid() && drawnAsItLies();
        drawn.solid = drawn.opaque || (solid && !drawn.layer);
        drawn.solidUnfaded = drawn.solid || solid;
        if (drawn.solid || solid) {
            drawn.hides = drawn.box;
        } else if (const Rect part = graphic.SolidPart(); part.width > 0 && part.height > 0 && drawnAsItLies()) {
            // Only what stays inside the mesh's bounds, as a trimmed one is drawn.
            const Rect inside = Intersection(part, graphic.MeshBounds());
            if (inside.width > 0 && inside.height > 0)
                drawn.hides = Intersection(drawn.transform.Bounds(inside), drawn.box);
        }
    }

    void EnterMask(Graphic& shape, const Context& context) override { WriteMask(shape, context, true); }
    void LeaveMask(Graphic& shape, const Context& context) override { WriteMask(shape, context, false); }

    void WriteMask(Graphic& shape, const Context& context, bool inside) {
        if (Stopped(shape)) return;
        StencilState stencil = context.stencil;
        stencil.written = 1 << context.maskDepth;
        if (inside) stencil.expected |= stencil.written;
        if (Add(shape, context.clip, Color::White(), nullptr, stencil)) m_drawn.back().role = inside ? 1 : 2;
    }

    /// From the first graphic of `m_until` on, nothing more is drawn.
    bool Stopped(const Graphic& graphic) {
        if (m_until && !m_stopped && graphic.GetNode()->IsUnder(m_until)) m_stopped = true;
        return m_stopped;
    }

    /// Tells whether any of the graphic is in view.
    bool Add(Graphic& graphic, const Rect& canvasClip, Color color, const Material* material, StencilState stencil) {
        const Mesh& mesh = graphic.GetMesh();
        const Affine transform = m_toView * graphic.GetNode()->ToCanvas();
        const Rect bounds = transform.Bounds(graphic.MeshBounds());
        const Rect clip = m_toView == Affine{} ? canvasClip : m_toView.Bounds(canvasClip);
        if (mesh.IsEmpty() || !bounds.Overlaps(m_view) || !bounds.Overlaps(clip)) return false;
        m_drawn.push_back({&mesh, &graphic, transform, graphic.MeshBounds(), color, material, clip, stencil});
        m_drawn.back().box = Intersection(Intersection(bounds, clip), m_view);
        return true;
    }

    DrawList m_list;
    Affine m_toView;
    Rect m_view;
    float m_pixelsPerUnit = 1;
    const Node* m_until = nullptr;
    bool m_stopped = false;
    int m_graphics = 0;
    float m_repainted = 0;
    /// The draw calls that painted the kept pictures this frame, which the frame's own count includes.
    int m_repaintCalls = 0;
    std::vector<Drawn> m_drawn;
    /// The places of those that are solid and not hidden, in order; and from the last down, of those under a dim.
    std::vector<std::size_t> m_solids, m_solidsUnder;
    /// The same of those that hide only what their faded group draws under them, and a list of both to reuse.
    std::vector<std::size_t> m_layerSolids, m_hiding;
    /// Where those cut by solid ones show, and the pieces of one being cut.
    std::vector<Rect> m_pieces, m_split;
    /// What each solid one hides of one being cut, and what it covers.
    std::vector<std::pair<float, Rect>> m_covers;
    /// Where one drawn into the kept picture shows among those drawn with it, and where it is drawn.
    std::vector<Rect> m_carved, m_clips;

    // The picture of what lies under a window, and the marks of what it shows.
    DrawList m_under;
    Mesh m_blank;
    SpritePtr m_keptSprite;
    Mesh m_keptMesh;
    /// Where the kept picture shows in the frame, and the wash that stands for a dim over it.
    std::vector<Rect> m_keptPieces;
    MaterialPtr m_wash = std::make_shared<Material>(Shader::Tone);
    std::vector<Mark> m_kept;
    unsigned m_keptContext = 0;
    /// The kept picture is the texture of a still of the screen that it shows (see StillOfTheView), not its own.
    bool m_keptBorrowed = false;
    /// The graphic that the kept picture begins with.
    std::uint64_t m_keptFirst = 0;
    /// Those of what lay under the last frame's window, and a list to reuse.
    std::vector<Mark> m_last, m_marks;
    /// Those that the picture stands for in the frame built end with some that it does not show yet, which came
    /// after all that it does and stand as they did in the frame before (see KeepUnder).
    bool m_cameStill = false;
    /// The areas of the kept picture to bring up to date, and for each place, how many pairs of marks after it differ.
    std::vector<Rect> m_changed;
    /// Those of `m_changed` kept aside while what changed since the frame before is measured.
    std::vector<Rect> m_sinceKept;
    /// Where the kept picture is out of date for what `m_kept` says that it shows, as what keeps moving over it is
    /// drawn over it each frame: what changed since it was painted, with these, is drawn over it or painted into it.
    std::vector<Rect> m_stale;
    /// What changed since the picture was painted, parted into what has come to rest and what moves.
    std::vector<Rect> m_resting, m_moving;
    /// Where this frame draws what changed over the kept picture.
    std::vector<Rect> m_patches;
    /// Where the kept picture is brought up to date, from `m_grownFirst` to `m_grownLast`, as it grows.
    std::vector<Rect> m_grown;
    std::size_t m_grownFirst = 0, m_grownLast = 0;
    /// For pairing marks by graphic: where each graphic's mark was, and the pairs found.
    Places m_places, m_lastPlaces;
    std::vector<std::size_t> m_pairs, m_ends, m_before;
    std::vector<bool> m_inOrder, m_fromPaired;
    /// Frames in a row drawn without the picture, and with what changed under it drawn over it.
    int m_failures = 0, m_patchedFrames = 0;
    /// Frames in a row whose change over the frame before was large, and frames in a row since it was small.
    int m_restlessFrames = 0, m_calmFrames = 0;
    /// How many pages had been read when the last picture was given up, until one is made anew.
    std::optional<std::uint64_t> m_filesReadWhenGivenUp;
    /// The areas of the kept picture drawn again this frame.
    std::vector<Rect> m_painted;
    /// The kept picture with a still window's dim over it, the mark of that dim, and the dim's mark the last frame.
    SpritePtr m_dimmedSprite;
    unsigned m_dimmedContext = 0;
    std::optional<Mark> m_dimmedMark, m_lastDim;

    Renderer::Cost m_cost;
    std::uint64_t m_meshesBuilt = 0;
    std::size_t m_shownFrom = 0, m_keptShown = 0;
    /// That the frame being painted copies what it shows over the kept picture back into it.
    bool m_copyingBack = false;
    /// While the screen is being built, the kept picture may be painted into, whatever the last frame showed of it.
    bool m_building = false;

    /// A group that fades in, painted into a layer of its own, in its own space at an alpha of 1, with the marks of
    /// what it drew there.
    struct FadingLayer {
        ObjectId group;
        /// The group, as `Drawn::layer` has it.
        const void* layer = nullptr;
        SpritePtr sprite;
        Mesh mesh;
        /// The group's rect, the part of it where the group draws, and the part that the layer's picture shows, from
        /// the top left corner of that on.
        Rect view, content, area;
        unsigned context = 0;
        Vec2 screen;
        std::vector<LayerMark> painted;
        /// Whether all of it has been painted, as it takes two frames when begun before the group shows; whether it
        /// has stood for the group; and the frames that it has waited for the group to show.
        bool whole = true, shown = false;
        int waited = 0;
        /// Where the first of the two frames that paint it stopped, in the drawing order of the group.
        std::size_t split = 0;
    };
    FadingLayer m_fading;
    /// A group that fades in blended back over the kept picture rather than through a layer (see BlendsBack), as
    /// `Drawn::layer` has it, with the frames that it has waited to show.
    struct Blending {
        ObjectId group;
        const void* layer = nullptr;
        int waited = 0;
    };
    std::optional<Blending> m_blending;
    /// All that lies under this frame's window is the kept picture with its dim, drawn in one pass; washed with it.
    bool m_underIsPicture = false, m_washed = false;
    /// How this frame draws what the faded group draws, at `m_layerRun`.
    LayerShown m_layerShown = LayerShown::Direct;
    Run m_layerRun;
    /// Walks a faded group in its own space, and the marks that it finds there.
    std::unique_ptr<Batcher> m_layerWalk;
    std::vector<LayerMark> m_layerMarks;
    /// The last layer's picture, kept for a while for the next window that fades in; a page read or a picture made in
    /// the meantime takes its room (see Texture::CallWhenRoomIsWanted).
    SpritePtr m_spareLayer;
    /// What the last layer's picture shows, while it waits, where it was painted whole: the group, its rect, the part
    /// of it that the picture shows at the screen's size, and the marks of what it drew; with the picture, which
    /// what takes its room lets go meanwhile.
    struct SpareShows {
        ObjectId group;
        Rect view, area;
        Vec2 screen;
        std::vector<LayerMark> painted;
        std::weak_ptr<const Sprite> sprite;
    };
    std::optional<SpareShows> m_spareShows;
    /// The kept picture of a screen that another came over wholly, held in the spare layer's picture (see SetAside):
    /// the marks of what it shows, where it is out of date, and the graphic that it begins with.
    struct Aside {
        std::weak_ptr<const Sprite> sprite;
        std::vector<Mark> kept;
        std::vector<Rect> stale;
        std::uint64_t first = 0;
    };
    std::optional<Aside> m_aside;
    unsigned m_spareContext = 0;
    int m_spareFrames = 0;
    /// Frames drawn in a row with no window, no layer, and little changed from one to the next.
    int m_stillFrames = 0;
    std::vector<Mark> m_layerPainted, m_layerNow;
    std::vector<Rect> m_layerChanged;
    std::vector<std::size_t> m_layerCalls;
    std::vector<float> m_layerFilled;
    /// Whether a window stood over the screen in the last frame painted.
    bool m_lastWindowed = false;
    /// The last frame painted left the layer of a group that came over its dim wholly to the next (see ChooseLayer).
    bool m_layerLeft = false;
    /// The graphics drawn in the last frame painted, in the order of their addresses.
    std::vector<const Graphic*> m_lastDrawn;
    /// The faded groups that were walked and showed nothing this frame, with how many had been drawn by then; and
    /// those of the last frame painted, in order.
    struct Unseen {
        const void* layer;
        std::size_t at;
    };
    std::vector<Unseen> m_unseenLayers;
    std::vector<const void*> m_lastUnseen;

    /// Those alive, whose spare layers give way to a page or a picture that takes memory.
    static std::vector<Batcher*>& All() {
        static auto& all = *new std::vector<Batcher*>;
        return all;
    }
};

Renderer::Stats DrawStage(decltype(Painter::PaintScreen) paint) {
    const std::uint64_t read = Texture::FilesRead(), written = Texture::BytesWritten();
    Batcher& batcher = Stage::System<Batcher>();
    const Vec2 size = Stage::Current().ScreenSize();
    const DrawList& list = batcher.BuildScreen(true);
    // After the batching, which settles whether pages are drawn from their light copies.
    Texture::PutUnpackedInPlace();
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t copiedBack = Painter::PicturesCopiedBack(), failed = Painter::CopiesBackFailed();
    paint(list, static_cast<int>(size.x), static_cast<int>(size.y), kBackground);
    batcher.CopiedBack(Painter::PicturesCopiedBack() != copiedBack, Painter::CopiesBackFailed() != failed);
    // The ways of drawing that later frames would first draw are made ahead, one a frame, in frames that are light
    // themselves: not in one that reads a page, puts one in place or writes a picture, as a window's first does.
    // So is the picture of the next window's layer, in one that makes no way.
    if (Texture::FilesWaiting() == 0 && Texture::FilesRead() == read && Texture::BytesWritten() == written &&
        !Painter::MakeNextWay())
        batcher.MakeLayerAhead();
    batcher.Painted(start);
    return batcher.Stats();
}

}  // namespace

Renderer::Stats Renderer::Prepare() {
    Batcher& batcher = Stage::System<Batcher>();
    batcher.BuildScreen(false);
    return batcher.Stats();
}

Renderer::Stats Renderer::DrawScreen() {
    return DrawStage(Painter::PaintScreen);
}

std::optional<Renderer::Stats> Renderer::DrawOffscreen() {
    if (!GraphicsDevice::Acquire()) return std::nullopt;
    return DrawStage(Painter::PaintOffscreen);
}

std::string Renderer::DescribeLast() {
    return Stage::System<Batcher>().Describe();
}

Renderer::Cost Renderer::LastCost() {
    return Stage::System<Batcher>().Cost();
}

std::optional<Picture> Renderer::Screenshot() {
    if (!DrawOffscreen()) return std::nullopt;
    return Painter::ReadOffscreen();
}

std::optional<Picture> Renderer::Capture(Node& root, const Rect& area, int width, int height, const Node* until) {
    const bool sensible =
        std::min(width, height) > 0 && std::max(width, height) <= kLargestCapture && area.width > 0 && area.height > 0;
    if (!sensible || !GraphicsDevice::Acquire()) return std::nullopt;
    Layout::Flush();
    const DrawList& list =
        Stage::System<Batcher>().Build(root, area, width / area.width, root.ToCanvas().Inverse(), until);
    Painter::PaintOffscreen(list, width, height, Color::Clear());
    return Painter::ReadOffscreen();
}

std::shared_ptr<Texture> Renderer::TargetForAStill(int width, int height) {
    return Stage::System<Batcher>().TargetForAStill(std::max(width, 1), std::max(height, 1));
}

bool Renderer::CaptureInto(Texture& target, Node& root, const Rect& area, const Color& background, const Node* until) {
    const int width = target.Width(), height = target.Height();
    const bool sensible = std::max(width, height) <= kLargestCapture && area.width > 0 && area.height > 0;
    if (!sensible || !GraphicsDevice::Acquire()) return false;
    Layout::Flush();
    const DrawList& list =
        Stage::System<Batcher>().Build(root, area, width / area.width, root.ToCanvas().Inverse(), until);
    Painter::PaintInto(list, target, background, {0, 0, width, height});
    return true;
}
