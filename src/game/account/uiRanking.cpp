#include "game/account/uiRanking.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/lists/nvRecycleScrollView.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/account/Prefab_Avatar.h"
#include "game/account/nvRankingMng.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(Prefab_Rank, nvRecycleCell);
REGISTER_COMPONENT(uiRanking, GamePopup);

namespace {
// A new player's first steps are level 0 to the game; a player is shown from the first level.
int ShownLevel(int level) {
    return std::max(level, 1);
}

/// The countdown runs a little past the ranking's own time, so that the next list is surely there.
constexpr int64_t kRefreshMargin = 180;

nvRankClass* Category() {
    const Ref<Player> player = Player::inst();
    return player ? player->GetRankClass() : nullptr;
}

std::string Gold(int64_t amount) {
    return Player::GetFormatGoldRevenue(amount);
}

}  // namespace

// ---- One row

void Prefab_Rank::Describe(Schema<Prefab_Rank>& schema) {
    schema.Field("RankText", &Prefab_Rank::RankText)
        .Field("NickNameText", &Prefab_Rank::NickNameText)
        .Field("FlagImage", &Prefab_Rank::FlagImage)
        .Field("LvText", &Prefab_Rank::LvText)
        .Field("GoldText", &Prefab_Rank::GoldText)
        .Field("GoldTitleText", &Prefab_Rank::GoldTitleText)
        .Field("Avatar", &Prefab_Rank::Avatar)
        .Field("Rank123List", &Prefab_Rank::Rank123List)
        .Field("Rank123BGList", &Prefab_Rank::Rank123BGList);
}

void Prefab_Rank::ShowMedal(const std::string& rank) {
    nvTransform::AllHideChildsMatch(Rank123List, rank == "1" || rank == "2" || rank == "3" ? rank : "0");
}

void Prefab_Rank::SetRank(int rank) {
    RankText->SetText(std::to_string(rank));
}

void Prefab_Rank::RefreshMyRank(bool isWorld) {
    const Player& player = *Player::inst();
    std::string rank = isWorld ? player.GetWorldRank() : player.GetLocalRank();
    if (rank == "0") rank = "?";
    LvText->SetText(nvLangMng::LevelText(ShownLevel(player.GetLevel())));
    RankText->SetText(rank);
    const Ref<nvRankingMng> ranking = nvRankingMng::inst();
    FlagImage->SetSprite(Main::GetFlagSprite(ranking ? ranking->GetCountryCode() : "xx"));
    NickNameText->SetRichText(false);
    NickNameText->SetText(player.GetNickName());
    Avatar->Set(Prefab_Avatar::OrDefault(player.GetAvata()));
    GoldTitleText->SetTextKey("UI_RANK_GOLD");
    GoldText->SetText(Gold(player.xGoldRevenue.AsLong()));
    ShowMedal(rank);
    nvTransform::AllHideChildsMatch(Rank123BGList, "my");
}

void Prefab_Rank::OnUpdate() {
    if (!m_cRankListEvent) {
        const auto* context = std::any_cast<std::shared_ptr<CRankListEvent>>(&CellData()->data);
        if (!context) return;
        m_cRankListEvent = *context;
    }
    const int index = CellData()->index;
    std::vector<nvRankUser>& rows = m_cRankListEvent->RankList->RankList;
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    nvRankUser& row = rows[static_cast<size_t>(index)];
    row.Refresh();
    GetNode()->SetActive(true);
    const Ref<Player> player = Player::inst();
    const bool own =
        row.LastUpdateTime != 0 && player && !player->GetNickName().empty() && row.Nickname == player->GetNickName();
    if (own) {
        if (m_cRankListEvent->OnEventMyRank) m_cRankListEvent->OnEventMyRank(index, row.Ranking);
        // The floating own row stands in for this one.
        GetNode()->SetActive(false);
    }
    // A page that arrives redraws the rows in sight; a row already drawn from the same version of its page, as the
    // same player's row or not, looks the same and is left as it is.
    const Drawn drawn{index, row.LastUpdateTime, own};
    if (drawn == m_drawn) return;
    m_drawn = drawn;
    // Other players' nicknames are shown as they are, never read as markup.
    NickNameText->SetRichText(false);
    if (row.LastUpdateTime == 0) {
        for (const Ref<Label>& label : {RankText, LvText, NickNameText, GoldText}) label->SetText("-");
        FlagImage->GetNode()->SetActive(false);
        nvTransform::AllHideChildsMatch(Rank123List, "0");
        nvTransform::AllHideChildsMatch(Rank123BGList, "0");
        return;
    }
    RankText->SetText(std::to_string(row.Ranking));
    LvText->SetText(nvLangMng::LevelText(ShownLevel(row.Level)));
    NickNameText->SetText(row.Nickname);
    Avatar->Set(Prefab_Avatar::OrDefault(row.Avata));
    FlagImage->GetNode()->SetActive(true);
    FlagImage->SetSprite(Main::GetFlagSprite(row.CountryCode));
    GoldText->SetText(Gold(row.RankVal));
    GoldTitleText->SetTextKey("UI_RANK_GOLD");
    const std::string medal = row.Ranking >= 1 && row.Ranking <= 3 ? std::to_string(row.Ranking) : "0";
    ShowMedal(medal);
    nvTransform::AllHideChildsMatch(Rank123BGList, own ? "my" : medal);
}

// ---- The screen

void uiRanking::Describe(Schema<uiRanking>& schema) {
    schema.Field("TabGroup", &uiRanking::TabGroup)
        .Field("AreaRecycleScrollView", &uiRanking::AreaRecycleScrollView)
        .Field("WorldRecycleScrollView", &uiRanking::WorldRecycleScrollView)
        .Field("RankPrefab", &uiRanking::RankPrefab)
        .Field("NickNameText", &uiRanking::NickNameText)
        .Field("RankingText", &uiRanking::RankingText)
        .Field("GoldRevenueText", &uiRanking::GoldRevenueText)
        .Field("MyAreaRank", &uiRanking::MyAreaRank)
        .Field("MyWorldRank", &uiRanking::MyWorldRank)
        .Field("RefreshTimer", &uiRanking::RefreshTimer)
        .Field("AreaNew", &uiRanking::AreaNew)
        .Field("WorldNew", &uiRanking::WorldNew)
        .Handler("OnToggleSelectTab", &uiRanking::OnToggleSelectTab)
        .Handler("OnClickProfile", &uiRanking::OnClickProfile)
        .Handler("OnEndTimerRefreshRanking", &uiRanking::OnEndTimerRefreshRanking);
}

nvVerticalnvRecycleScrollView& uiRanking::ViewOf(bool isWorld) const {
    return isWorld ? *WorldRecycleScrollView : *AreaRecycleScrollView;
}

void uiRanking::onCreate() {
    Player& player = *Player::inst();
    NickNameText->SetRichText(false);
    NickNameText->SetText(player.GetNickName());
    player.OnChangeNickName.Subscribe(this, [this](int code, const std::string& nickname) {
        if (code != 1) return;
        NickNameText->SetText(nickname);
        updateRanking();
    });
    player.OnChangeRanking.Subscribe(this, [this] { updateRanking(); });
    player.OnChangeAvata.Subscribe(this, [this](bool confirmed, const std::string&) {
        if (confirmed) updateRanking();
    });
    RefreshTimer->GetNode()->SetActive(false);

    nvRankClass* category = Category();
    if (category) category->OnChangeRankList.Subscribe(this, [this](bool isWorld) { OnChangeRankList(isWorld); });
    const auto context = [&](bool isWorld, const Ref<Prefab_Rank>& own) {
        auto made = std::make_shared<CRankListEvent>();
        made->RankList = category ? &category->GetRankList(isWorld) : nullptr;
        made->Ranking = this;
        made->MyRow = own->GetNode();
        made->OnEventMyRank = [this, isWorld](int index, int rank) { OnMyRank(isWorld, index, rank); };
        return made;
    };
    m_cRankListEventArea = context(false, MyAreaRank);
    m_cRankListEventWorld = context(true, MyWorldRank);
    for (const bool isWorld : {false, true}) {
        nvVerticalnvRecycleScrollView& view = ViewOf(isWorld);
        view.Initialize();
        view.scrollRect->OnValueChanged.Subscribe(this, [this, isWorld](Vec2 position) {
            if ((m_sTab == "world") == isWorld) OnValueChanged(position);
        });
    }
    AreaNew->SetActive(true);
    WorldNew->SetActive(true);
}

void uiRanking::onOpen() {
    if (isVisible()) return;
    show();
    SelectTab(m_sTab);
    updateRanking();
    Player& player = *Player::inst();
    GoldRevenueText->SetText(Gold(player.xGoldRevenue.AsLong()));
    if (!player.IsNickname()) Main::OpenUI("RankingProfile");
    if (player.xRank) {
        if (player.xRank->GetString("LDate") != nvDateTime::GetDate()) {
            player.xRank->Update("LDate", nvDateTime::GetDate());
            player.xRank->Update("List", 0);
        }
        player.xRank->Add("List", 1);
        player.xRank->Add("TList", 1);
    }
    if (const auto lobby = Main::GetUI("Lobby")) lobby->GetNode()->SetActive(false);
}

void uiRanking::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    if (const auto lobby = Main::GetUI("Lobby")) lobby->GetNode()->SetActive(true);
}

void uiRanking::OnToggleSelectTab() {
    const Ref<Toggle> selected = TabGroup->Selected();
    if (!selected || !isVisible()) return;
    const std::string tab = selected->GetNode()->Name();
    if (tab == m_sTab) return;
    GameSnd::Play("click");
    const int level = Main::RvInt("rank_lv");
    if (tab == "world" && Player::inst()->GetLevel() < level) {
        Main::Alert(Format(nvLangMng::GetText("UI_RANKITEM_LOCK_LV"), level));
        if (const auto toggles = TabGroup->Toggles(); !toggles.empty()) toggles.front()->SetOn(true);
        return;
    }
    SelectTab(tab);
}

void uiRanking::SelectTab(const std::string& tab) {
    const bool isWorld = tab == "world";
    Node& badge = *(isWorld ? WorldNew : AreaNew);
    if (!badge.ActiveSelf() && tab == m_sOldTab) return;
    m_sTab = m_sOldTab = tab;
    for (const Ref<Toggle>& toggle : TabGroup->Toggles()) {
        if (toggle->GetNode()->Name() == tab && !toggle->IsOn()) toggle->SetOnWithoutNotify(true);
    }
    AreaRecycleScrollView->GetNode()->SetActive(!isWorld);
    WorldRecycleScrollView->GetNode()->SetActive(isWorld);
    MyAreaRank->GetNode()->SetActive(!isWorld);
    MyWorldRank->GetNode()->SetActive(isWorld);
    updateRanking();
    const bool reload = badge.ActiveSelf();
    badge.SetActive(false);
    m_cRankListEvent = isWorld ? m_cRankListEventWorld : m_cRankListEventArea;
    nvVerticalnvRecycleScrollView& view = ViewOf(isWorld);
    const std::shared_ptr<CRankListEvent> context = m_cRankListEvent;
    Player::inst()->GetRankList(
        isWorld, Owned(this, [this, isWorld, context](nvRankClass&) { FillCells(ViewOf(isWorld), context); }));
    if (reload) {
        context->IsFindMyPos = false;
        view.scrollRect->SetVerticalNormalizedPosition(1);
        view.Refresh();
        view.UpdateVisible();
        setMyPosition();
    }
}

void uiRanking::FillCells(nvVerticalnvRecycleScrollView& view, const std::shared_ptr<CRankListEvent>& context) {
    if (!context->RankList) return;
    const size_t rows = context->RankList->RankList.size();
    // A page that fills rows of a list of the same length redraws the rows in sight; only a new length lays the list
    // out anew, which makes every row in sight again.
    if (view.dataList.size() == rows && view.IsInitialized()) return view.UpdateVisible();
    const Vec2 size = RankPrefab->Size();
    while (view.dataList.size() < rows) view.Add(nvRecycleCellData(size.x, size.y, context));
    while (view.dataList.size() > rows) view.Remove(static_cast<int>(view.dataList.size()) - 1);
    view.Refresh();
}

void uiRanking::updateRanking() {
    const bool isWorld = m_sTab == "world";
    const Player& player = *Player::inst();
    const std::string rank = isWorld ? player.GetWorldRank() : player.GetLocalRank();
    RankingText->SetText(Format(nvLangMng::GetText("UI_RANKING"), rank == "0" ? "?" : rank));
    (isWorld ? MyWorldRank : MyAreaRank)->RefreshMyRank(isWorld);
}

void uiRanking::OnClickProfile() {
    Main::OpenUI("RankingProfile");
}

void uiRanking::OnMyRank(bool isWorld, int index, int rank) {
    const std::shared_ptr<CRankListEvent>& context = isWorld ? m_cRankListEventWorld : m_cRankListEventArea;
    if (context->IsFindMyPos) return;
    (isWorld ? MyWorldRank : MyAreaRank)->SetRank(rank);
    context->MyRankPosY = ViewOf(isWorld).GetPosYFromIndex(index);
    context->IsFindMyPos = true;
    OnValueChanged(ViewOf(isWorld).scrollRect->NormalizedPosition());
}

void uiRanking::setMyPosition() {
    const bool isWorld = m_sTab == "world";
    nvVerticalnvRecycleScrollView& view = ViewOf(isWorld);
    Node& own = *(isWorld ? MyWorldRank : MyAreaRank)->GetNode();
    const float viewport = view.scrollRect->GetNode()->Size().y, height = own.Size().y, spacing = view.spacing.y;
    own.SetAnchoredPosition({own.AnchoredPosition().x, height - viewport + spacing});
    const Node* content = view.scrollRect->Content();
    float padding = spacing + 5;
    if (content && content->Size().y >= viewport) padding += height;
    if (view.padding.y != padding) {
        view.padding.y = padding;
        view.Refresh();
    }
}

void uiRanking::OnValueChanged(Vec2 position) {
    const bool isWorld = m_sTab == "world";
    const std::shared_ptr<CRankListEvent>& context = isWorld ? m_cRankListEventWorld : m_cRankListEventArea;
    if (!context || !context->IsFindMyPos) return;
    nvVerticalnvRecycleScrollView& view = ViewOf(isWorld);
    Node& own = *(isWorld ? MyWorldRank : MyAreaRank)->GetNode();
    const float viewport = view.scrollRect->GetNode()->Size().y, height = own.Size().y, spacing = view.spacing.y;
    const Node* content = view.scrollRect->Content();
    const float contentHeight = std::max(viewport, content ? content->Size().y : 0);
    const float y =
        (1 - position.y) * (contentHeight - viewport) - context->MyRankPosY + view.padding.y - view.padding.x;
    own.SetAnchoredPosition({own.AnchoredPosition().x, std::clamp(y, height - viewport + spacing, -spacing)});
}

void uiRanking::OnChangeRankList(bool isWorld) {
    nvRankClass* category = Category();
    if (!category) return;
    FillCells(ViewOf(isWorld), isWorld ? m_cRankListEventWorld : m_cRankListEventArea);
    RefreshTimer->GetNode()->SetActive(true);
    RefreshTimer->SetTimer(nvDateTime::GetUnixTimeStampFromUtc(category->NextUpdateTime) + kRefreshMargin);
    m_lNextTime = category->NextUpdateTime;
    Player::inst()->xRankNextTime.SetLong(category->NextUpdateTime + kRefreshMargin);
    setMyPosition();
}

void uiRanking::OnEndTimerRefreshRanking() {
    AreaNew->SetActive(true);
    WorldNew->SetActive(true);
}
