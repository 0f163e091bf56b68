#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "Catalogue.h"
#include "Packing.h"
#include "engine/core/AtlasPage.h"

namespace content {
namespace {

/// Half a texel of the light copy's second mipmap, so that filtering at a sprite's edge reads nothing of a neighbour.
constexpr int Padding = 3;

/// Gives each clear pixel the colour of a visible neighbour, so that filtering pulls no black into an edge.
void Bleed(Bitmap& bitmap) {
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.At(x, y) >> 24 != 0) continue;
            std::uint32_t strongest = 0;
            for (int nearY = std::max(y - 1, 0); nearY <= std::min(y + 1, bitmap.height - 1); ++nearY)
                for (int nearX = std::max(x - 1, 0); nearX <= std::min(x + 1, bitmap.width - 1); ++nearX)
                    strongest = std::max(strongest, bitmap.At(nearX, nearY));
            if (strongest >> 24 != 0) bitmap.At(x, y) = strongest & 0xffffff;
        }
}

/// Copies `sprite` to `rect` and repeats its edge pixels into the padding and on over the rest of its cells, which no
/// other sprite shares: a page is stored in blocks of 4 by 4 pixels, and a block that took in a neighbour's pixels
/// would lend their colour to this sprite's edge.
void Extrude(const Bitmap& sprite, PixelRect rect, Bitmap& page) {
    const auto end = [](int side) {
        return (side + 2 * Padding + PackingGrid - 1) / PackingGrid * PackingGrid - Padding;
    };
    for (int y = -Padding; y < end(rect.height) && rect.y + y < page.height; ++y)
        for (int x = -Padding; x < end(rect.width) && rect.x + x < page.width; ++x)
            page.At(rect.x + x, rect.y + y) =
                sprite.At(std::clamp(x, 0, rect.width - 1), std::clamp(y, 0, rect.height - 1));
}

/// A sprite that cannot be drawn is reported and left blank, so that one run shows every fault.
std::vector<Bitmap> DrawAll(Build& build, const Catalogue& catalogue, const std::vector<const SpriteSource*>& sprites) {
    std::vector<Bitmap> bitmaps(sprites.size(), Bitmap(1, 1));
    std::vector<std::exception_ptr> faults(sprites.size());
    ParallelFor(sprites.size(), [&](std::size_t index) {
        try {
            bitmaps[index] = catalogue.Draw(*sprites[index], sprites[index]->pixelsPerUnit).ToBitmap();
            Bleed(bitmaps[index]);
        } catch (const SourceError&) {
            faults[index] = std::current_exception();
        }
    });
    for (const std::exception_ptr& fault : faults)
        if (fault) build.Guarded("art", [&] { std::rethrow_exception(fault); });
    return bitmaps;
}

/// The parts of one picture share a name up to its last "_": "guest_03_head" and "guest_03_arm", "bread_1" and
/// "bread_2".
std::vector<int> PictureGroups(const std::vector<const SpriteSource*>& sprites) {
    std::map<std::string, int, std::less<>> numbers;
    std::vector<int> groups;
    for (const SpriteSource* sprite : sprites) {
        const std::string_view name = sprite->name;
        const std::string_view stem = name.substr(0, std::min(name.rfind('_'), name.size()));
        groups.push_back(numbers.try_emplace(std::string(stem), static_cast<int>(numbers.size())).first->second);
    }
    return groups;
}

struct PageFiles {
    std::string page, light;
    std::string etcPage, etcLight;  // The same in the other form of blocks; none when `plain`.
};

/// In the form that loads fastest: premultiplied, with its smaller copies; and its light copy. In blocks, unless
/// `plain`, in both forms of them, for devices that take one and not the other.
PageFiles PageBytes(const Bitmap& page, bool plain) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(page.pixels.size() * 4);
    for (const std::uint32_t pixel : page.pixels) {
        const unsigned alpha = pixel >> 24;
        for (const int shift : {16, 8, 0}) pixels.push_back(AtlasPage::Premultiplied(pixel >> shift & 0xff, alpha));
        pixels.push_back(static_cast<std::uint8_t>(alpha));
    }
    const std::vector<std::uint8_t> light = AtlasPage::TwoThirds(page.width, page.height, pixels);
    const int lightWidth = page.width / 3 * 2, lightHeight = page.height / 3 * 2;
    PageFiles files{AtlasPage::Encode(page.width, page.height, pixels, !plain),
                    AtlasPage::Encode(lightWidth, lightHeight, light, !plain)};
    if (!plain) {
        files.etcPage = AtlasPage::Encode(page.width, page.height, pixels, AtlasPage::Form::Etc);
        files.etcLight = AtlasPage::Encode(lightWidth, lightHeight, light, AtlasPage::Form::Etc);
    }
    if (files.page.empty() || files.light.empty() || (!plain && (files.etcPage.empty() || files.etcLight.empty())))
        throw std::runtime_error("cannot compress an atlas page");
    return files;
}

int RoundedUp(int side, int step) {
    return (side + step - 1) / step * step;
}

/// The eight-sided shape round the pixels of a sprite that show, as `",\"hull\":[...]"`, when it leaves out enough of
/// its rect to be worth drawing in its place: the least and most of x, y, x + y and x - y over those pixels, as
/// shares of the sprite's width and height from its bottom left, a few pixels wider all round, so that what its
/// smaller copies mix in at the edge stays inside. Empty for a sprite that is sliced, or shows nearly all over.
std::string Hull(const SpriteSource& sprite, const Bitmap& bitmap) {
    constexpr int kMargin = 4;
    constexpr double kLeastSpared = 0.15;
    if (std::ranges::any_of(sprite.border, [](double side) { return side > 0; })) return {};
    const double width = bitmap.width, height = bitmap.height;
    // In shares of the rect, y up; each pixel is a square from its corner to the next.
    std::array<double, 8> least{1e9, 1e9, 1e9, 1e9}, most{-1e9, -1e9, -1e9, -1e9};
    bool any = false;
    for (int row = 0; row < bitmap.height; ++row) {
        for (int column = 0; column < bitmap.width; ++column) {
            if (bitmap.At(column, row) >> 24 == 0) continue;
            any = true;
            for (const int dx : {0, 1}) {
                for (const int dy : {0, 1}) {
                    const double x = (column + dx) / width, y = (bitmap.height - row - dy) / height;
                    const std::array<double, 4> along{x, y, x + y, x - y};
                    for (std::size_t i = 0; i < 4; ++i) {
                        least[i] = std::min(least[i], along[i]);
                        most[i] = std::max(most[i], along[i]);
                    }
                }
            }
        }
    }
    if (!any) return {};
    const double mx = kMargin / width, my = kMargin / height;
    const std::array<double, 8> sides{std::max(0.0, least[0] - mx), std::max(0.0, least[1] - my),
                                      std::min(1.0, most[0] + mx),  std::min(1.0, most[1] + my),
                                      least[2] - mx - my,           most[2] + mx + my,
                                      least[3] - mx - my,           most[3] + mx + my};
    // The area of the shape: the box less the four corners that the diagonals cut off it.
    const double left = sides[0], bottom = sides[1], right = sides[2], top = sides[3];
    const auto corner = [](double cut) { return cut > 0 ? cut * cut / 2 : 0; };
    const double area = (right - left) * (top - bottom) - corner(sides[4] - (left + bottom)) -
                        corner(right + top - sides[5]) - corner(sides[6] - (left - top)) -
                        corner(right - bottom - sides[7]);
    if (area > 1 - kLeastSpared) return {};
    return fmt::format(R"(,"hull":[{:.4f}])", fmt::join(sides, ","));
}

/// A box of a sprite's pixels, from its top left: columns [left, right) and rows [top, bottom).
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

/// The largest box of pixels of which none lies within `margin` of one that `blocks` (beyond the sprite's edge, its
/// page repeats that edge), if it holds `least` of the sprite or more. For each row, the clear pixels above each column
/// form bars, and the largest box that rests on the row is found with a stack of the bars that rise.
template <class Blocks>
std::optional<Box> LargestBox(const Bitmap& bitmap, int margin, double least, Blocks blocks) {
    const int width = bitmap.width, height = bitmap.height;
    // How many pixels that block lie in each box from the top left corner, one row and column more round it.
    std::vector<int> blocked(static_cast<std::size_t>(width + 1) * (height + 1));
    const auto at = [&](int x, int y) -> int& { return blocked[static_cast<std::size_t>(y) * (width + 1) + x]; };
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            at(column + 1, row + 1) =
                (blocks(bitmap.At(column, row)) ? 1 : 0) + at(column, row + 1) + at(column + 1, row) - at(column, row);
        }
    }
    // A sprite whose pixels all block, or none, is left as it is.
    if (at(width, height) == width * height || at(width, height) == 0) return std::nullopt;
    const auto clear = [&](int column, int row) {
        const int left = std::max(0, column - margin), right = std::min(width, column + margin + 1);
        const int top = std::max(0, row - margin), bottom = std::min(height, row + margin + 1);
        return at(right, bottom) - at(left, bottom) - at(right, top) + at(left, top) == 0;
    };
    std::vector<int> bars(width + 1, 0);
    std::vector<int> rising;
    long best = 0;
    Box box;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) bars[column] = clear(column, row) ? bars[column] + 1 : 0;
        rising.clear();
        for (int column = 0; column <= width; ++column) {
            while (!rising.empty() && bars[rising.back()] >= bars[column]) {
                const int bar = bars[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                if (const long area = static_cast<long>(bar) * (column - left); area > best) {
                    best = area;
                    box = {left, row - bar + 1, column, row + 1};
                }
            }
            rising.push_back(column);
        }
    }
    if (best == 0 || best < least * width * height) return std::nullopt;
    return box;
}

/// A box's left, bottom, right and top, as shares of the sprite's width and height from its bottom left, rounded
/// inwards.
std::array<double, 4> Shares(const Box& box, const Bitmap& bitmap) {
    const double width = bitmap.width, height = bitmap.height;
    const auto inwards = [](double share, bool up) {
        return (up ? std::ceil(share * 1e4) : std::floor(share * 1e4)) / 1e4;
    };
    return {inwards(box.left / width, true), inwards((height - box.bottom) / height, true),
            inwards(box.right / width, false), inwards((height - box.top) / height, false)};
}

/// The largest box inside a sprite that shows nothing, as `",\"notch\":[...]"`, when it is large enough to be worth
/// leaving out (walls round a floor that is drawn over them): eight pixels from every pixel that shows, more than the
/// hull's margin, so that what the smaller copies and the blocks mix in at its edge stays outside it. Empty for a
/// sprite that is sliced, or shows nothing at all.
std::string Notch(const SpriteSource& sprite, const Bitmap& bitmap) {
    constexpr int kMargin = 8;
    constexpr double kLeastSpared = 0.15;
    if (std::ranges::any_of(sprite.border, [](double side) { return side > 0; })) return {};
    const std::optional<Box> box =
        LargestBox(bitmap, kMargin, kLeastSpared, [](std::uint32_t pixel) { return pixel >> 24 != 0; });
    return box ? fmt::format(R"(,"notch":[{:.4f}])", fmt::join(Shares(*box, bitmap), ",")) : std::string{};
}

/// The largest box inside a sprite that lets nothing through, as `",\"solid\":[...]"`, when it holds a quarter of the
/// rect or more: every pixel for eight more round it lets nothing through, so that neither its smaller copies nor its
/// blocks let anything through inside it. What such a sprite is drawn over there, unturned and fully opaque, need not
/// be drawn (an awning over its room's ceiling, a cupboard over its wall). Empty for a sprite that is sliced.
std::string SolidBox(const SpriteSource& sprite, const Bitmap& bitmap) {
    constexpr int kMargin = 8;
    constexpr double kLeast = 0.25;
    if (std::ranges::any_of(sprite.border, [](double side) { return side > 0; })) return {};
    const std::optional<Box> box =
        LargestBox(bitmap, kMargin, kLeast, [](std::uint32_t pixel) { return pixel >> 24 != 0xff; });
    return box ? fmt::format(R"(,"solid":[{:.4f}])", fmt::join(Shares(*box, bitmap), ",")) : std::string{};
}

/// A sprite drawn trimmed leaves out what lies outside its hull or, where that spares too little, its notch.
std::string HullOrNotch(const SpriteSource& sprite, const Bitmap& bitmap) {
    std::string hull = Hull(sprite, bitmap);
    return hull.empty() ? Notch(sprite, bitmap) : hull;
}

/// A sprite with no pixel that lets anything through hides whatever it is drawn over, which then need not be drawn.
std::string Entry(const SpriteSource& sprite, const Packing::Place& place, const Bitmap& bitmap) {
    const bool opaque = std::ranges::all_of(bitmap.pixels, [](std::uint32_t pixel) { return pixel >> 24 == 0xff; });
    return fmt::format(R"("{}":{{"page":{},"rect":[{},{},{},{}],"size":[{},{}],"border":[{}],"pivot":[{:.6g}]{}{}}})",
                       sprite.name, place.page, place.rect.x, place.rect.y, place.rect.width, place.rect.height,
                       sprite.width, sprite.height, fmt::join(sprite.border, ","), fmt::join(sprite.pivot, ","),
                       opaque ? R"(,"opaque":true)" : "",
                       opaque ? "" : HullOrNotch(sprite, bitmap) + SolidBox(sprite, bitmap));
}

/// Sliced sprites are stretched over panels, windows and bars: each of their pixels is drawn over many of the
/// screen's, and a page held in blocks costs a device that unpacks them as it samples far more a screen pixel than
/// four bytes a pixel do. So they have pages of their own in four bytes a pixel, which costs little memory, as they
/// are small; all else stays in blocks, but for the atlases that art/pages.xml names `plain`: the marks, buttons and
/// icons drawn over the frames of windows and bars, which on another page would take a draw call of their own between
/// each frame and the next. A sliced sprite that is never stretched, such as a room whose middle its walls hide, says
/// so with `data-blocks="true"` and stays in blocks. A small sprite drawn many times at once, as the currencies of a
/// reward's flight are, says `plain` and goes with them.
bool Stretched(const SpriteSource& sprite, const std::set<std::string>& plainAtlases) {
    return plainAtlases.contains(sprite.atlas) || sprite.plain ||
           (!sprite.inBlocks && std::ranges::any_of(sprite.border, [](double side) { return side > 0; }));
}

/// Packs the sprites on pages: first those held in blocks, then those stretched (see Stretched), so that an atlas
/// without sliced sprites keeps the pages that it had. `plain` tells, for each page, that it is not in blocks.
Packing PackAll(const std::vector<const SpriteSource*>& sprites, const std::vector<Bitmap>& bitmaps,
                const std::set<std::string>& plainAtlases, std::vector<bool>& plain) {
    const std::vector<int> groups = PictureGroups(sprites);
    Packing all;
    all.places.resize(sprites.size());
    for (const bool stretched : {false, true}) {
        std::vector<std::size_t> chosen;
        std::vector<PixelRect> sizes;
        std::vector<int> chosenGroups;
        for (std::size_t index = 0; index < sprites.size(); ++index) {
            if (Stretched(*sprites[index], plainAtlases) != stretched) continue;
            chosen.push_back(index);
            sizes.push_back({0, 0, bitmaps[index].width, bitmaps[index].height});
            chosenGroups.push_back(groups[index]);
        }
        if (chosen.empty()) continue;
        const Packing packing = Pack(sizes, chosenGroups, Padding);
        const int first = static_cast<int>(all.pages.size());
        for (std::size_t at = 0; at < chosen.size(); ++at) {
            all.places[chosen[at]] = packing.places[at];
            all.places[chosen[at]].page += first;
        }
        all.pages.insert(all.pages.end(), packing.pages.begin(), packing.pages.end());
        plain.resize(all.pages.size(), stretched);
    }
    return all;
}

/// A page set's sprites drawn and laid on its pages.
struct LaidAtlas {
    std::vector<Bitmap> bitmaps;
    std::vector<bool> plain;
    Packing packing;
};

LaidAtlas LayAtlas(Build& build, const Catalogue& catalogue, const std::vector<const SpriteSource*>& sprites,
                   const std::set<std::string>& plainAtlases) {
    LaidAtlas laid{.bitmaps = DrawAll(build, catalogue, sprites)};
    laid.packing = PackAll(sprites, laid.bitmaps, plainAtlases, laid.plain);
    return laid;
}

/// The size that a page is written at: what its sprites take, rounded up to whole steps of its light copy, and at least
/// `least`.
PixelRect PageSize(const PixelRect& page, const PixelRect& least) {
    return {0, 0, std::max(RoundedUp(page.width, AtlasPage::kLightSideStep), least.width),
            std::max(RoundedUp(page.height, AtlasPage::kLightSideStep), least.height)};
}

void WriteAtlas(Build& build, const std::string& pageSet, const std::vector<const SpriteSource*>& sprites,
                const LaidAtlas& laid, const PixelRect& least = {}) {
    const Packing& packing = laid.packing;
    std::vector<PageFiles> pages(packing.pages.size());
    ParallelFor(pages.size(), [&](std::size_t number) {
        const PixelRect size = PageSize(packing.pages[number], least);
        Bitmap page(size.width, size.height);
        for (std::size_t index = 0; index < sprites.size(); ++index)
            if (packing.places[index].page == static_cast<int>(number))
                Extrude(laid.bitmaps[index], packing.places[index].rect, page);
        pages[number] = PageBytes(page, laid.plain[number]);
    });

    std::vector<std::string> pageNames;
    for (const PageFiles& files : pages) {
        const std::string name = fmt::format("{}-{}", pageSet, pageNames.size());
        pageNames.push_back(name + ".page");
        build.Write("atlases/" + pageNames.back(), files.page);
        build.Write(fmt::format("atlases/{}{}", name, AtlasPage::kLightEnding), files.light);
        if (files.etcPage.empty()) continue;
        build.Write(fmt::format("atlases/{}{}", name, AtlasPage::kEtcEnding), files.etcPage);
        build.Write(fmt::format("atlases/{}.light{}", name, AtlasPage::kEtcEnding), files.etcLight);
    }
    // Each atlas keeps an index of its own, which names the shared pages.
    std::map<std::string, std::vector<std::string>> entries;
    for (std::size_t index = 0; index < sprites.size(); ++index)
        entries[sprites[index]->atlas].push_back(Entry(*sprites[index], packing.places[index], laid.bitmaps[index]));
    for (const auto& [atlas, list] : entries)
        build.Write("atlases/" + atlas + ".json", fmt::format("{{\"pages\":[\"{}\"],\"sprites\":{{\n{}\n}}}}\n",
                                                              fmt::join(pageNames, "\",\""), fmt::join(list, ",\n")));
}

/// Page sets whose pages all have one size, that of the largest: one page can then take another's place on the device
/// in the storage that the other leaves, as the floors of a tall tower do while it scrolls.
void WriteAlikeAtlases(Build& build, const Catalogue& catalogue,
                       const std::vector<std::pair<std::string, const std::vector<const SpriteSource*>*>>& pageSets,
                       const std::set<std::string>& plainAtlases) {
    std::vector<LaidAtlas> laid;
    PixelRect largest;
    for (const auto& [pageSet, sprites] : pageSets) {
        laid.push_back(LayAtlas(build, catalogue, *sprites, plainAtlases));
        for (const PixelRect& page : laid.back().packing.pages) largest = PageSize(page, largest);
    }
    for (std::size_t at = 0; at < pageSets.size(); ++at)
        WriteAtlas(build, pageSets[at].first, *pageSets[at].second, laid[at], largest);
}

/// What art/pages.xml says: a page set for each atlas (its own, unless it shares), the atlases whose sprites all go on
/// the pages of the sliced ones, and groups of page sets whose pages have one size.
struct PageSets {
    std::map<std::string, std::string> sets;
    std::set<std::string> plain;
    std::vector<std::set<std::string>> alike;
};

PageSets ReadPageSets(Build& build, const Catalogue& catalogue) {
    PageSets pages;
    std::map<std::string, std::string>& sets = pages.sets;
    for (const auto& [name, sprite] : catalogue.Sprites()) sets[sprite.atlas] = sprite.atlas;
    if (!std::filesystem::is_regular_file(build.SourceFolder() / PageSetsFile)) return pages;
    build.Guarded(PageSetsFile, [&] {
        const XmlFile file(build, std::string(PageSetsFile));
        for (const pugi::xml_node share : file.Root().children("share")) {
            file.Allow(share, "name atlases");
            for (const std::string& atlas : Words(share.attribute("atlases").value())) {
                if (!sets.contains(atlas)) file.Fail(share, fmt::format("there is no atlas {}", atlas));
                if (sets[atlas] != atlas) file.Fail(share, fmt::format("the atlas {} already shares pages", atlas));
                sets[atlas] = share.attribute("name").value();
            }
        }
        for (const pugi::xml_node plain : file.Root().children("plain")) {
            file.Allow(plain, "atlases");
            for (const std::string& atlas : Words(plain.attribute("atlases").value())) {
                if (!sets.contains(atlas)) file.Fail(plain, fmt::format("there is no atlas {}", atlas));
                pages.plain.insert(atlas);
            }
        }
        std::set<std::string> grouped;
        for (const pugi::xml_node alike : file.Root().children("alike")) {
            file.Allow(alike, "atlases");
            std::set<std::string>& group = pages.alike.emplace_back();
            for (const std::string& atlas : Words(alike.attribute("atlases").value())) {
                if (!sets.contains(atlas)) file.Fail(alike, fmt::format("there is no atlas {}", atlas));
                if (!grouped.insert(sets[atlas]).second)
                    file.Fail(alike, fmt::format("the pages of {} already have a size alike", atlas));
                group.insert(sets[atlas]);
            }
        }
    });
    return pages;
}

void CompileArt(Build& build) {
    const Catalogue catalogue(build);
    const PageSets pageSets = ReadPageSets(build, catalogue);
    std::map<std::string, std::vector<const SpriteSource*>> sets;
    for (const auto& [name, sprite] : catalogue.Sprites()) {
        build.Declare(Kind::Sprite, name);
        sets[pageSets.sets.at(sprite.atlas)].push_back(&sprite);
    }
    const bool shared = std::filesystem::is_regular_file(build.SourceFolder() / PageSetsFile);
    std::set<std::string> grouped;
    for (const std::set<std::string>& group : pageSets.alike) {
        std::vector<std::pair<std::string, const std::vector<const SpriteSource*>*>> members;
        std::vector<std::string> inputs{std::string(PageSetsFile)};
        for (const std::string& pageSet : group) {
            const auto found = sets.find(pageSet);
            if (found == sets.end()) continue;
            members.emplace_back(pageSet, &found->second);
            std::ranges::copy(catalogue.FilesBehind(found->second), std::back_inserter(inputs));
            grouped.insert(pageSet);
        }
        if (members.empty()) continue;
        build.Job("atlases " + members.front().first + " and alike", build.Inputs(inputs),
                  [&, members] { WriteAlikeAtlases(build, catalogue, members, pageSets.plain); });
    }
    for (const auto& [pageSet, sprites] : sets) {
        if (grouped.contains(pageSet)) continue;
        std::vector<std::string> inputs = catalogue.FilesBehind(sprites);
        if (shared) inputs.emplace_back(PageSetsFile);
        build.Job("atlas " + pageSet, build.Inputs(inputs),
                  [&] { WriteAtlas(build, pageSet, sprites, LayAtlas(build, catalogue, sprites, pageSets.plain)); });
    }
}

}  // namespace

CONTENT_STEP(Assets, CompileArt);

}  // namespace content
