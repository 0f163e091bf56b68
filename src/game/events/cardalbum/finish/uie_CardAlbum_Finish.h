#pragma once

#include "engine/scene/Component.h"

class Label;

/// The album's part of its finish window: how many of the theme's cards and mini albums the run collected. The
/// unopened packs were paid as the run was settled, before the window opened.
class uie_CardAlbum_Finish : public Component {
public:
    static void Describe(Schema<uie_CardAlbum_Finish>& schema);
    void RefreshProgress();

protected:
    void OnEnable() override { RefreshProgress(); }

private:
    Ref<Label> CardCountText, AlbumCountText;
};
