#pragma once

#include "engine/ui/Image.h"

/// The geometry of each kind of image. The mesh must already use the sprite's texture.
namespace ImageMesh {

/// Nine pieces, of which the corners keep their size times `borderScale` unless the rect is too small for them.
void AddSliced(Mesh& mesh, const Sprite& sprite, const Rect& rect, float borderScale, bool fillCenter);

/// Repeats the sprite over `rect`. `window` is what shows, counted in whole sprites.
void AddRepeated(Mesh& mesh, const Sprite& sprite, const Rect& rect, const Rect& window);

/// The sector of `rect` that a hand sweeps in `amount` of a turn, from pointing at the `origin` side.
void AddSector(Mesh& mesh, const Sprite& sprite, const Rect& rect, FillOrigin origin, bool clockwise, float amount);

/// Removes what lies outside `kept` from a mesh made of upright quads.
void Crop(Mesh& mesh, const Rect& kept);

}  // namespace ImageMesh
