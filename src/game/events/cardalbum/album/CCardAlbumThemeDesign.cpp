#include "game/events/cardalbum/album/CCardAlbumThemeDesign.h"

#include "engine/render/Graphic.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"

REGISTER_COMPONENT(CCardAlbumThemeDesign, Component);

void CCardAlbumThemeDesign::Describe(Schema<CCardAlbumThemeDesign>& schema) {
    schema.Optional("_background", &CCardAlbumThemeDesign::_background)
        .Optional("_panel", &CCardAlbumThemeDesign::_panel)
        .Optional("_gaugeBack", &CCardAlbumThemeDesign::_gaugeBack)
        .Optional("_gaugeFill", &CCardAlbumThemeDesign::_gaugeFill)
        .Optional("_text", &CCardAlbumThemeDesign::_text)
        .Optional("_slot", &CCardAlbumThemeDesign::_slot)
        .Optional("_themeDecor", &CCardAlbumThemeDesign::_themeDecor);
}

std::string CCardAlbumThemeDesign::StripClone(const std::string& name) {
    constexpr std::string_view kClone = "(Clone)";
    return name.ends_with(kClone) ? name.substr(0, name.size() - kClone.size()) : name;
}

void CCardAlbumThemeDesign::PaintWithClones(Graphic* graphic, Color color) {
    if (!graphic) return;
    graphic->SetColor(color);
    std::string path;
    for (Node* t = graphic->GetNode(); t->Parent(); t = t->Parent()) {
        const std::string key = StripClone(t->Name());
        for (Node* sibling : t->Parent()->Children()) {
            if (sibling == t || StripClone(sibling->Name()) != key) continue;
            const Ref<Node> target = path.empty() ? Ref<Node>(sibling) : sibling->Find(path);
            if (!target) continue;
            if (const auto other = target->GetComponent<Graphic>()) other->SetColor(color);
        }
        path = path.empty() ? t->Name() : t->Name() + "/" + path;
    }
}

void CCardAlbumThemeDesign::Apply(uie_CardAlbum_Main* main) {
    if (!main) return;
    const std::vector<Ref<Graphic>>* groups[] = {&_background, &_panel, &_gaugeBack, &_gaugeFill, &_text, &_slot};
    for (int kind = 0; kind < kCardAlbumThemeColorCount; ++kind) {
        const auto& group = *groups[kind];
        if (group.empty()) continue;
        const std::optional<Color> color = main->GetThemeColor(static_cast<eCardAlbumThemeColor>(kind));
        if (!color) continue;
        for (const Ref<Graphic>& graphic : group)
            if (graphic) PaintWithClones(graphic.Get(), *color);
    }
    if (_themeDecor) {
        const std::string theme = main->GetTheme();
        for (Node* decor : _themeDecor->Children()) decor->SetActive(decor->Name() == theme);
    }
}
