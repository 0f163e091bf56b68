#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/events/cardalbum/rules/CardAlbumRecords.h"

class Graphic;
class uie_CardAlbum_Main;

/// Paints a screen in its theme's colours: six groups of graphics, each taking one colour of the theme row, copies of
/// them made at run time included; and of the decorations, one a theme, only the current theme's shows.
class CCardAlbumThemeDesign : public Component {
public:
    static void Describe(Schema<CCardAlbumThemeDesign>& schema);

    std::vector<Ref<Graphic>> _background, _panel, _gaugeBack, _gaugeFill, _text, _slot;
    Ref<Node> _themeDecor;

    void Apply(uie_CardAlbum_Main* main);
    /// Paints the graphic, and its counterpart in every copy of it or of any of its parents made from one template.
    static void PaintWithClones(Graphic* graphic, Color color);
    /// A name without the "(Clone)" that a copy made at run time ends in.
    static std::string StripClone(const std::string& name);
};
