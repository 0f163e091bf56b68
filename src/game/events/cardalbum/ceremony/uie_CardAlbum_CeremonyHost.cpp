#include "game/events/cardalbum/ceremony/uie_CardAlbum_CeremonyHost.h"

#include "game/events/cardalbum/ceremony/uie_CardAlbum_AlbumCeremony.h"
#include "game/events/cardalbum/ceremony/uie_CardAlbum_MiniAlbumCeremony.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/rewards/RewardQueueManager.h"
#include "game/rewards/ceremony/UI_Panel_RecieveReward/UI_Panel_RecieveReward.h"

REGISTER_COMPONENT(uie_CardAlbum_CeremonyHost, Component);

void uie_CardAlbum_CeremonyHost::Describe(Schema<uie_CardAlbum_CeremonyHost>& schema) {
    schema.Field("prf_MiniAlbumCeremony", &uie_CardAlbum_CeremonyHost::prf_MiniAlbumCeremony)
        .Field("prf_AlbumCeremony", &uie_CardAlbum_CeremonyHost::prf_AlbumCeremony);
}

void uie_CardAlbum_CeremonyHost::Awake() {
    inst = this;
    m_main = GetComponentInParent<uie_CardAlbum_Main>();
    if (!m_main) return;
    const Ref<uie_CardAlbum_CeremonyHost> self = this;
    m_main->PlayMiniAlbumCeremony = [self](const std::string& album, std::function<void()> done) {
        if (self) return self->PlayMiniAlbum(album, std::move(done));
        if (done) done();
    };
    m_main->PlayAlbumCeremony = [self](const std::string& theme, std::function<void()> done) {
        if (self) return self->PlayAlbum(theme, std::move(done));
        if (done) done();
    };
}

Routine uie_CardAlbum_CeremonyHost::CloseWhenPaid(Ref<Node> ceremony, std::function<void()> close) {
    const auto busy = [] {
        const auto& queue = RewardQueueManager::instance;
        const auto& panel = UI_Panel_RecieveReward::instance;
        return (queue && queue->IsProcessing()) || (panel && panel->ActiveInHierarchy());
    };
    // The prizes enter the queue in the frame of the hand-over; give them a frame to show.
    co_await NextFrame();
    co_await While(busy);
    if (ceremony) close();
}

void uie_CardAlbum_CeremonyHost::CloseShownMiniAlbum() {
    // A ceremony starts only after the one before it has handed its prizes over, so this one's show is over: it
    // stood only under its prizes, which the reward queue has shown.
    if (const Ref<uie_CardAlbum_MiniAlbumCeremony> shown = std::exchange(m_shownMiniAlbum, nullptr))
        shown->CloseCeremony();
}

void uie_CardAlbum_CeremonyHost::PlayMiniAlbum(const std::string& miniAlbum, std::function<void()> done,
                                               bool forceTest) {
    CloseShownMiniAlbum();
    const Ref<Node> node = m_main ? m_main->InstantiateUI(prf_MiniAlbumCeremony, m_main->GetNode()) : nullptr;
    const Ref<uie_CardAlbum_MiniAlbumCeremony> ceremony =
        node ? node->GetComponent<uie_CardAlbum_MiniAlbumCeremony>() : nullptr;
    if (!ceremony) {
        if (done) done();
        return;
    }
    m_shownMiniAlbum = ceremony;
    const Ref<uie_CardAlbum_CeremonyHost> self = this;
    ceremony->Open(
        m_main.Get(), miniAlbum,
        [self, ceremony, done = std::move(done)] {
            if (done) done();
            if (self && ceremony)
                self->StartRoutine(self->CloseWhenPaid(Ref<Node>(ceremony->GetNode()), [ceremony] {
                    if (ceremony) ceremony->CloseCeremony();
                }));
        },
        true, forceTest);
}

void uie_CardAlbum_CeremonyHost::PlayAlbum(const std::string& theme, std::function<void()> done) {
    CloseShownMiniAlbum();
    if (!m_albumCeremony && m_main)
        if (const Ref<Node> node = m_main->InstantiateUI(prf_AlbumCeremony, m_main->GetNode()))
            m_albumCeremony = node->GetComponent<uie_CardAlbum_AlbumCeremony>();
    if (!m_albumCeremony) {
        if (done) done();
        return;
    }
    const Ref<uie_CardAlbum_CeremonyHost> self = this;
    const Ref<uie_CardAlbum_AlbumCeremony> ceremony = m_albumCeremony;
    m_albumCeremony->Open(
        m_main.Get(), theme,
        [self, ceremony, done = std::move(done)] {
            if (done) done();
            if (self && ceremony)
                self->StartRoutine(self->CloseWhenPaid(Ref<Node>(ceremony->GetNode()), [ceremony] {
                    if (ceremony) ceremony->CloseCeremony();
                }));
        },
        false);
}
