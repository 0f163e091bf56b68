#include "game/events/cardalbum/finish/uie_CardAlbum_Finish.h"

#include "engine/core/Format.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"

REGISTER_COMPONENT(uie_CardAlbum_Finish, Component);

void uie_CardAlbum_Finish::Describe(Schema<uie_CardAlbum_Finish>& schema) {
    schema.Field("CardCountText", &uie_CardAlbum_Finish::CardCountText)
        .Field("AlbumCountText", &uie_CardAlbum_Finish::AlbumCountText);
}

void uie_CardAlbum_Finish::RefreshProgress() {
    const Ref<uie_CardAlbum_Main> album = uie_CardAlbum_Main::inst;
    CardCountText->SetActive(static_cast<bool>(album));
    AlbumCountText->SetActive(static_cast<bool>(album));
    if (!album) return;
    int owned = 0;
    for (const std::string& card : album->GetLoadedCardIDs()) owned += album->IsCardOwned(card) ? 1 : 0;
    const int cards = static_cast<int>(album->GetLoadedCardIDs().size());
    const int albums = static_cast<int>(album->GetAllMiniAlbumIDs().size());
    CardCountText->SetText(Format(nvLangMng::GetText("NVEVENT_ALBUM_END_CARDS"), owned, cards));
    AlbumCountText->SetText(
        Format(nvLangMng::GetText("NVEVENT_ALBUM_END_ALBUMS"), album->GetCompletedMiniAlbumCount(), albums));
}
