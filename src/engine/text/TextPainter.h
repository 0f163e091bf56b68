#pragma once

class Mesh;
class TextLayout;
struct TextStyle;

/// Adds the first `visibleCharacters` of a placed text to a mesh: all the shadows, then the outlines, then the letters,
/// so that no outline bites into a neighbour.
void PaintText(Mesh& mesh, const TextLayout& layout, const TextStyle& style, int visibleCharacters);
