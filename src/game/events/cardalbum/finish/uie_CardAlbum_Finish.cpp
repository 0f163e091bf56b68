#include "game/events/cardalbum/finish/uie_CardAlbum_Finish.h"

#include "engine/core/Format.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/common/nvUIEventSlotItem.h"
#include "game/events/common/windows/nvUIEventFinish.h"

REGISTER_COMPONENT(uie_CardAlbum_Finish, Component);

void uie_CardAlbum_Finish::Describe(Schema<uie_CardAlbum_Finish>& schema) {
    schema.Field("CardCountText", &uie_CardAlbum_Finish::CardCountText)
        .Field("AlbumCountText", &uie_CardAlbum_Finish::AlbumCountText)
        .Optional("SettleInfo", &uie_CardAlbum_Finish::SettleInfo)
        .Optional("RewardGroup", &uie_CardAlbum_Finish::RewardGroup)
        .Optional("RewardSlot", &uie_CardAlbum_Finish::RewardSlot);
}

void uie_CardAlbum_Finish::OnEnable() {
    // What the packs are worth as the window shows; nothing is taken from the box until it closes.
    m_emain = uie_CardAlbum_Main::inst;
    m_cSettle.reset();
    if (m_emain) m_cSettle = m_emain->FinishSettle_Build();
    if (!m_bHooked)
        if (const Ref<nvUIEventFinish> window = GetComponentInParent<nvUIEventFinish>()) {
            window->OnClosing.Subscribe(this, &uie_CardAlbum_Finish::OnWindowClosing);
            m_bHooked = true;
        }
    RefreshProgress();
    RefreshRewards();
}

void uie_CardAlbum_Finish::OnWindowClosing() {
    // Packs that came while the window was open stay in the box, for the centre's settlement.
    if (m_emain && m_cSettle) m_emain->FinishSettle_WindowClosed(*m_cSettle);
    m_cSettle.reset();
}

void uie_CardAlbum_Finish::RefreshRewards() {
    const bool any = m_cSettle && !m_cSettle->IsEmpty();
    if (SettleInfo) SettleInfo->SetActive(any);
    if (RewardGroup) RewardGroup->SetActive(any);
    if (!any || !RewardGroup || !RewardSlot) return;
    for (const Ref<Node>& child : RewardGroup->ChildrenSnapshot())
        if (child != RewardSlot) child->Destroy();
    RewardSlot->SetActive(false);
    for (const nvItemPtr& item : m_cSettle->Rewards) {
        const Ref<Node> slot = RewardSlot->Clone(RewardGroup.Get());
        slot->SetActive(true);
        if (const Ref<nvUIEventSlotItem> filled = slot->GetComponent<nvUIEventSlotItem>()) filled->Init(item);
    }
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
