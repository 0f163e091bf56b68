#pragma once

#include "engine/render/Graphic.h"
#include "engine/ui/LayoutSource.h"

enum class ImageType {
    Simple,  ///< Stretched over the rect. A sprite that has a border is sliced unless its aspect is preserved.
    Sliced,
    Tiled,
    Filled,  ///< Only a part is shown: see FillMethod.
};

/// How much of its rect a simple image draws, where its sprite shows over little of it.
enum class ImageTrim {
    None,   ///< All of the rect.
    Shape,  ///< Only the shape round what the sprite shows, or all but the box inside where it shows nothing.
    /// Only the box round that shape, still one upright quad: where many lie over one another, as a reward's stream of
    /// flying icons does, a renderer that paints on the processor fills those faster than the triangles of a shape.
    Box,
};

enum class FillMethod { Horizontal, Vertical, Radial };
/// The side at which a fill starts.
enum class FillOrigin { Left, Bottom, Right, Top };

/// Shows a sprite in its node's rect, or plain colour when it has none. In a screen file, a node with no size takes
/// the sprite's.
class Image : public Graphic, public LayoutSource {
public:
    static void Describe(Schema<Image>& schema);

    const SpritePtr& GetSprite() const { return m_sprite; }
    void SetSprite(SpritePtr sprite);
    /// Gives the node the sprite's own size.
    void SetNativeSize();

    ImageType Type() const { return m_type; }
    void SetType(ImageType type);
    bool PreservesAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve);

    float FillAmount() const { return m_fillAmount; }
    /// Clamped to 0..1. Shows only on a filled image.
    void SetFillAmount(float amount);
    /// Makes this a filled image.
    void SetFill(FillMethod method, FillOrigin origin, bool clockwise = true);

    /// Whether a sliced image draws the middle of its sprite, or only the border round it.
    bool FillsCenter() const { return m_fillCenter; }
    void SetFillCenter(bool fill);

    /// Whether a simple image is drawn only over the shape round what its sprite shows, where the sprite has one,
    /// rather than over all of its rect: fewer pixels blended for an icon that is round or pointed. In a screen file
    /// `trim` is `false`, `true` (the shape) or `box`.
    ImageTrim Trim() const { return m_trim; }
    void SetTrim(ImageTrim trim);

    LayoutSize Measure(Axis axis) override;
    bool IsSolid() const override;
    Rect SolidPart() const override;

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    /// As a field, it also sizes a node whose screen file leaves the size open.
    struct SizingSprite : SpritePtr {
        using SpritePtr::operator=;
    };
    friend struct FieldType<SizingSprite>;

    bool IsSliced() const;
    Rect DrawnRect() const;

    SizingSprite m_sprite;
    ImageType m_type = ImageType::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    ImageTrim m_trim = ImageTrim::None;
    float m_borderScale = 1;  // Also the scale of tiles.
    FillMethod m_fillMethod = FillMethod::Horizontal;
    FillOrigin m_fillOrigin = FillOrigin::Left;
    bool m_clockwise = true;
    float m_fillAmount = 1;
};
