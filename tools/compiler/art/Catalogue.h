#pragma once

#include <array>
#include <list>

#include "../XmlFile.h"
#include "Picture.h"

namespace content {

/// Names the atlases that are drawn together, so that they are packed onto the same pages.
inline constexpr std::string_view PageSetsFile = "art/pages.xml";

/// A sprite as it is written: an SVG file, a symbol of a sheet, or a recipe.
struct SpriteSource {
    std::string name, atlas;
    const XmlFile* file = nullptr;
    pugi::xml_node node;
    /// Symbols only: the symbols that this one copies, outermost last, ending with `node`.
    std::vector<pugi::xml_node> lineage;
    /// The "name:value" pairs of its variant.
    std::string variantColors;

    double width = 0, height = 0;
    std::array<double, 4> border{};
    /// A sliced one drawn at its own size, its border only to leave its middle out, stays in blocks.
    bool inBlocks = false;
    /// One drawn many times at once over much of the screen, such as the icons of a reward's flight, goes on the pages
    /// in four bytes a pixel, which a device that unpacks blocks as it samples reads far faster.
    bool plain = false;
    std::array<double, 2> pivot{0.5, 0.5};
    double pixelsPerUnit = 1.5;

    bool IsRecipe() const { return file->Name().ends_with(".xml"); }
    /// An attribute of the sprite, else of what it copies, else of the file's root; "" if none has it.
    std::string_view Setting(const char* attribute) const;
};

/// Every sprite under content/art. Reading it is cheap; nothing is drawn until asked for.
class Catalogue {
public:
    /// Reports faults to `build` and leaves the faulty sprites out.
    explicit Catalogue(Build& build);

    const std::map<std::string, SpriteSource>& Sprites() const { return sprites; }
    /// Throws `std::invalid_argument` for an unknown name.
    const SpriteSource& Find(const std::string& name) const;
    /// The files that the look of `wanted` depends on, through any sprites that they borrow.
    std::vector<std::string> FilesBehind(const std::vector<const SpriteSource*>& wanted) const;

    /// Safe on any thread. Faults are thrown as `SourceError`s.
    Picture Draw(const SpriteSource& sprite, double pixelsPerUnit) const;
    /// The named sprite, as large as fits in `width` by `height` pixels.
    Picture DrawWithin(const std::string& name, double width, double height) const;

private:
    void ReadFile(Build& build, const XmlFile& file);
    void AddSymbol(SpriteSource sprite);
    void Add(SpriteSource sprite);

    std::list<XmlFile> files;
    std::map<std::string, SpriteSource> sprites;
};

void DrawSvg(const Catalogue& catalogue, const SpriteSource& sprite, const Picture& target);
void DrawRecipe(const Catalogue& catalogue, const SpriteSource& sprite, const Picture& target);

}  // namespace content
