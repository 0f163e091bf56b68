#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

/// A named part of a texture.
struct Sprite {
    std::string name;
    TexturePtr texture;
    Vec2 uvBottomLeft{0, 1};
    Vec2 uvTopRight{1, 0};
    Vec2 size;  ///< The native size, in design units.
    Vec2 pivot{0.5f, 0.5f};
    Insets border;        ///< The edges that keep their size when the sprite is sliced.
    bool opaque = false;  ///< No pixel of it lets anything through.
    /// Where the pixels that show lie, when that leaves out much of its rect: the least and most of x, y, x + y and
    /// x - y over them, with x and y from 0 at its bottom left to 1 at its top right. Empty for one that shows nearly
    /// all over.
    std::vector<float> hull;
    /// Where a sprite that shows nearly all round its rect shows nothing in a box inside it (walls round a floor that
    /// is drawn over them): its left, bottom, right and top, in the same shares. Empty for one without.
    std::vector<float> notch;
    /// A box inside a sprite that does not let anything through everywhere, in which it lets nothing through: left,
    /// bottom, right and top, in the same shares. Empty for one without, or one opaque all over.
    std::vector<float> solid;

    /// The corners of the hull in order round it, in the same shares: the box of its sides cut by its four diagonals.
    struct Outline {
        std::array<Vec2, 8> corners;
        int count = 0;  ///< None for a sprite without a hull.
    };
    Outline HullOutline() const;

    /// The packaged sprite of that name, whichever atlas holds it, or null.
    static SpritePtr Find(std::string_view name);
    /// A sprite over a whole texture, one design unit a pixel.
    static SpritePtr Create(TexturePtr texture, Vec2 pivot = {0.5f, 0.5f}, std::string name = {});

    bool HasBorder() const { return border.left + border.bottom + border.right + border.top > 0; }
    /// The texture coordinates of a point given from (0, 0) at the sprite's bottom left to (1, 1) at its top right.
    Vec2 Uv(Vec2 point) const {
        return {uvBottomLeft.x + (uvTopRight.x - uvBottomLeft.x) * point.x,
                uvBottomLeft.y + (uvTopRight.y - uvBottomLeft.y) * point.y};
    }
};
