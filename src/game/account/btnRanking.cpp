#include "game/account/btnRanking.h"

#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(btnRanking, Component);

namespace {
constexpr int kTutorialMaskRanking = 69;
}  // namespace

void btnRanking::Describe(Schema<btnRanking>& schema) {
    schema.Field("RankGroup", &btnRanking::RankGroup)
        .Field("RankText", &btnRanking::RankText)
        .Field("NewImage", &btnRanking::NewImage)
        .Optional("Avata", &btnRanking::Avata)
        .Handler("OnClickRankingList", &btnRanking::OnClickRankingList);
}

void btnRanking::onCreate() {
    if (std::exchange(m_bCreate, true)) return;
    showRank();
    Player::inst()->OnChangeRanking.Subscribe(this, [this] { showRank(); });
    GetNode()->SetActive(false);
    if (Avata) Avata->SetActive(false);
}

void btnRanking::showRank() {
    const std::string rank = Player::inst()->GetLocalRank();
    RankGroup->SetActive(rank != "0");
    RankText->SetText(rank);
}

void btnRanking::Check() {
    onCreate();
    Player& player = *Player::inst();
    if (!player.IsActiveRank()) return;
    GetNode()->SetActive(true);
    if (Avata) Avata->SetActive(true);
    player.UpdateGoldRank();
    NewImage->SetActive(player.xRankNextTime.AsLong() < nvDateTime::GetUnixTimestampUtc());
}

void btnRanking::OnClickRankingList() {
    Main::CheckTutorialMask(kTutorialMaskRanking, "dialogue_ranking", [this](const std::string&) {
        NewImage->SetActive(false);
        Main::OpenUI("Ranking");
    });
}
