#include "game/town/ui_ItemDetail.h"

#include "engine/animation/Rig.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(ui_ItemDetail, GamePopup);

void ui_ItemDetail::Describe(Schema<ui_ItemDetail>& schema) {
    schema.Field("GuestRig", &ui_ItemDetail::GuestRig)
        .Field("NameText", &ui_ItemDetail::NameText)
        .Field("DetailText", &ui_ItemDetail::DetailText)
        .Handler("OnClickCeremony", &ui_ItemDetail::OnClickCeremony);
}

void ui_ItemDetail::Open(const std::string& characterId) {
    show();
    NameText->SetText(nvLangMng::GetText("CHAR_" + characterId));
    DetailText->SetText(nvLangMng::GetText("DESC_" + characterId));
    if (!characterId.empty()) Main::ChangeCharacterSkin(GuestRig, characterId);
    m_cheer.Rest(*GuestRig);
}

void ui_ItemDetail::OnClickCeremony() {
    m_cheer.Play(*GuestRig);
}
