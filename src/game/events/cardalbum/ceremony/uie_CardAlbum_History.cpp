#include "game/events/cardalbum/ceremony/uie_CardAlbum_History.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"

REGISTER_COMPONENT(uie_CardAlbum_History_AlbumSlide, Component);
REGISTER_COMPONENT(uie_CardAlbum_History, GamePopup);

void uie_CardAlbum_History_AlbumSlide::Describe(Schema<uie_CardAlbum_History_AlbumSlide>& schema) {
    schema.Field("txt_EndTime", &uie_CardAlbum_History_AlbumSlide::txt_EndTime)
        .Field("img_Album", &uie_CardAlbum_History_AlbumSlide::img_Album)
        .Field("txt_AlbumName", &uie_CardAlbum_History_AlbumSlide::txt_AlbumName)
        .Field("nvg_Progress", &uie_CardAlbum_History_AlbumSlide::nvg_Progress)
        .Field("nvg_Progress_Text", &uie_CardAlbum_History_AlbumSlide::nvg_Progress_Text)
        .Field("go_CompleteIcon", &uie_CardAlbum_History_AlbumSlide::go_CompleteIcon);
}

void uie_CardAlbum_History::Describe(Schema<uie_CardAlbum_History>& schema) {
    schema.Field("AlbumSlideParent", &uie_CardAlbum_History::AlbumSlideParent)
        .Handler("OnClose", &uie_CardAlbum_History::OnClose)
        .Handler("OnBackKeyClicked", &uie_CardAlbum_History::OnBackKeyClicked);
}

std::string uie_CardAlbum_History_AlbumSlide::EndDate(int64_t endTime) {
    if (endTime > 0) --endTime;
    return nvDateTime::FromUnixTime(endTime).ToString("yyyy.MM.dd");
}

std::string uie_CardAlbum_History_AlbumSlide::PercentText(int owned, int total) {
    const int percent = total < 1 ? 0 : static_cast<int>(std::trunc(owned * 100.0 / total));
    return nvInteger::ToPercent(std::to_string(percent));
}

void uie_CardAlbum_History_AlbumSlide::Refresh(const CardAlbumHistory& history, uie_CardAlbum_Main* main) {
    txt_EndTime->SetText(EndDate(history.endTime));
    txt_AlbumName->SetText(nvLangMng::GetText("ca_" + history.theme, ""));
    img_Album->SetEnabled(main != nullptr);
    if (main) img_Album->SetSprite(main->GetSprite(history.theme, true));
    // A row without a card total shows an empty gauge, as its text shows 0 %.
    nvg_Progress->GaugeMax = static_cast<float>(std::max(history.totalCardCount, 1));
    nvg_Progress->SetGauge(history.totalCardCount < 1 ? 0.f : static_cast<float>(history.ownedCardCount), true);
    nvg_Progress_Text->SetText(PercentText(history.ownedCardCount, history.totalCardCount));
    go_CompleteIcon->SetActive(history.IsComplete());
}

void uie_CardAlbum_History::Open(uie_CardAlbum_Main* emain) {
    m_emain = emain;
    show();
    Breadcrumb("open");
    RefreshAlbumSlides();
}

void uie_CardAlbum_History::RefreshAlbumSlides() {
    const std::vector<CardAlbumHistory> rows =
        m_emain ? m_emain->GetHistoryListForView() : std::vector<CardAlbumHistory>{};
    uie_CardAlbum_Main* main = m_emain.Get();
    nvTransform::RecycleChilds<uie_CardAlbum_History_AlbumSlide>(
        AlbumSlideParent.Get(), rows,
        [main](uie_CardAlbum_History_AlbumSlide& slide, const CardAlbumHistory& row) { slide.Refresh(row, main); });
}

void uie_CardAlbum_History::OnClose() {
    if (m_emain) m_emain->PlayClickSound();
    Close();
}

void uie_CardAlbum_History::Close() {
    if (!isVisible()) return;
    hide();
    GetNode()->Destroy();
}
