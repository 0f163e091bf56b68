#include "game/events/cardalbum/ceremony/uie_CardAlbum_MiniAlbumCeremony.h"

#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"

REGISTER_COMPONENT(uie_CardAlbum_MiniAlbumCeremony, zViewBehaviour);

void uie_CardAlbum_MiniAlbumCeremony::Describe(Schema<uie_CardAlbum_MiniAlbumCeremony>& schema) {
    schema.Field("cardImages", &uie_CardAlbum_MiniAlbumCeremony::cardImages)
        .Optional("coverImage", &uie_CardAlbum_MiniAlbumCeremony::coverImage)
        .Optional("nameText", &uie_CardAlbum_MiniAlbumCeremony::nameText)
        .Field("nvGauge", &uie_CardAlbum_MiniAlbumCeremony::nvGauge_)
        .Field("titleGroup", &uie_CardAlbum_MiniAlbumCeremony::titleGroup);
}

void uie_CardAlbum_MiniAlbumCeremony::Open(uie_CardAlbum_Main* emain, const std::string& miniAlbum,
                                           std::function<void()> onComplete, bool waitForClose, bool forceTest) {
    const bool complete = emain && !miniAlbum.empty() && emain->IsAlbumComplete(miniAlbum);
    if (!complete && !forceTest) {
        if (onComplete) onComplete();
        return;
    }
    m_emain = emain;
    titleGroup->SetActive(false);
    onCompleteAction = std::move(onComplete);
    m_bWaitForClose = waitForClose;
    m_bHoldReached = false;
    m_bOpened = true;
    OnPlayStart(miniAlbum);
}

void uie_CardAlbum_MiniAlbumCeremony::OnPlayStart(const std::string& key) {
    if (!nvGauge_ || cardImages.empty()) return Complete();
    show();
    StartRoutine(Play(key));
}

void uie_CardAlbum_MiniAlbumCeremony::Refresh(const std::string& miniAlbum) {
    if (!m_emain) return;
    const std::vector<std::string>& cards = m_emain->GetCardsByMiniAlbum(miniAlbum);
    for (size_t i = 0; i < cardImages.size(); ++i) {
        const bool has = i < cards.size();
        cardImages[i]->SetActive(has);
        if (has) cardImages[i]->SetSprite(m_emain->GetSprite(cards[i], true));
    }
    const std::string key = m_emain->GetTheme() + "_" + miniAlbum;
    if (coverImage) coverImage->SetSprite(m_emain->GetSprite(key, true));
    if (nameText) nameText->SetText(nvLangMng::GetText("ca_" + key, ""));
    nvGauge_->GaugeMax = static_cast<float>(std::max<size_t>(cards.size(), 1));
}

Routine uie_CardAlbum_MiniAlbumCeremony::Play(std::string miniAlbum) {
    co_await NextFrame();
    Refresh(miniAlbum);
    nvGauge_->SetGauge(0, true);
    bool gauge = false;
    for (m_fTime = 0; m_fTime < PLAY_LENGTH;) {
        if (!m_bFrozen) m_fTime += Time::Delta();
        if (!gauge && m_fTime >= GAUGE_AT) {
            gauge = true;
            SetGaugeFull();
        }
        if (!m_bHoldReached && m_fTime >= HOLD_AT) OnPlayHold(HOLD_AT);
        co_await NextFrame();
    }
    Complete();
}

void uie_CardAlbum_MiniAlbumCeremony::SetGaugeFull() {
    if (nvGauge_) nvGauge_->SetGauge(nvGauge_->GaugeMax, false);
}

void uie_CardAlbum_MiniAlbumCeremony::OnPlayHold(float holdTime) {
    if (m_bHoldReached) return;
    m_bHoldReached = true;
    titleGroup->SetActive(true);
    if (!m_bWaitForClose) return;
    // The picture stands on the hold while the prizes show over it.
    m_fTime = std::clamp(holdTime, 0.f, PLAY_LENGTH);
    m_bFrozen = true;
    Complete();
}

void uie_CardAlbum_MiniAlbumCeremony::Complete() {
    auto action = std::exchange(onCompleteAction, {});
    if (!m_bWaitForClose) CloseCeremony();
    if (action) action();
}

void uie_CardAlbum_MiniAlbumCeremony::CloseCeremony() {
    m_bOpened = false;
    hide();
    GetNode()->Destroy();
}

void uie_CardAlbum_MiniAlbumCeremony::OnEnable() {
    zViewBehaviour::OnEnable();
    if (!m_bOpened) SetActive(false);
}

void uie_CardAlbum_MiniAlbumCeremony::OnDisable() {
    CompleteFallback();
}

void uie_CardAlbum_MiniAlbumCeremony::OnDestroy() {
    CompleteFallback();
}

void uie_CardAlbum_MiniAlbumCeremony::CompleteFallback() {
    m_bOpened = false;
    endBackKey();
    auto action = std::exchange(onCompleteAction, {});
    // The prizes go on even when the show is torn down with its parent; not while the game quits.
    if (action && !s_bQuitting) action();
}
