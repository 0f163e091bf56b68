#include "ContactSheet.h"

#include <algorithm>

#include "Catalogue.h"

namespace content {
namespace {

constexpr int SheetWidth = 1600, MinCellWidth = 84, MaxCellSide = 760, Gap = 8, LabelHeight = 18;

std::vector<const SpriteSource*> Select(const Catalogue& catalogue, const std::string& subject) {
    std::vector<const SpriteSource*> sprites;
    for (const auto& [name, sprite] : catalogue.Sprites())
        if (sprite.atlas == subject || name.starts_with(subject) ||
            std::filesystem::path(sprite.file->Name()).stem() == subject)
            sprites.push_back(&sprite);
    if (sprites.empty()) throw std::runtime_error("no atlas, file or sprite is called " + subject);
    std::ranges::sort(sprites, {},
                      [](auto* s) { return std::tuple(s->file->Name(), s->node.offset_debug(), s->name); });
    return sprites;
}

}  // namespace

std::string ContactSheet(Build& build, const std::string& subject, double zoom) {
    const Catalogue catalogue(build);
    const std::vector<const SpriteSource*> sprites = Select(catalogue, subject);
    std::vector<Picture> pictures(sprites.size(), Picture(1, 1));
    ParallelFor(sprites.size(), [&](std::size_t index) {
        const SpriteSource& sprite = *sprites[index];
        pictures[index] = catalogue.Draw(sprite, std::min(zoom, MaxCellSide / std::max(sprite.width, sprite.height)));
    });

    std::vector<PixelRect> cells;
    int x = Gap, y = Gap, bottom = 0;
    for (const Picture& picture : pictures) {
        const int width = std::max(picture.Width(), MinCellWidth);
        if (x + width + Gap > SheetWidth) {
            x = Gap;
            y = bottom;
        }
        cells.push_back({x, y, width, picture.Height()});
        x += width + Gap;
        bottom = std::max(bottom, y + picture.Height() + LabelHeight + Gap);
    }

    const Palette palette;
    const Picture sheet(SheetWidth, bottom);
    const Canvas canvas(sheet);
    canvas.SetColor(palette.Color("$cell"));
    cairo_paint(canvas);
    for (std::size_t index = 0; index < cells.size(); ++index) {
        const PixelRect& cell = cells[index];
        const double middle = cell.x + cell.width / 2.0;
        canvas.Place(pictures[index], middle, cell.y + cell.height / 2.0, 1, 1);
        canvas.Text(sprites[index]->name, middle, cell.y + cell.height + LabelHeight / 2.0, 12, cell.width + Gap - 2);
        canvas.SetColor(palette.Color("$ink"));
        cairo_fill(canvas);
    }
    return sheet.ToBitmap().ToPng();
}

}  // namespace content
