#pragma once

#include <functional>
#include <memory>

#include "framework/ui/lists/nvRecycleCell.h"
#include "game/shell/GamePopup.h"

class Image;
class Label;
class Prefab_Avatar;
class ToggleGroup;
class nvHourTimer;
class nvVerticalnvRecycleScrollView;
struct nvRankClassRankList;
class uiRanking;

/// What every row of one tab shares: the tab's list, held by the ranking client, and where the player's own row is.
struct CRankListEvent {
    nvRankClassRankList* RankList = nullptr;
    uiRanking* Ranking = nullptr;
    std::function<void(int index, int rank)> OnEventMyRank;
    bool IsFindMyPos = false;
    float MyRankPosY = 0;
    Ref<Node> MyRow;
};

/// One row of a ranked list, or the player's own row that floats over the list.
class Prefab_Rank : public nvRecycleCell {
public:
    static void Describe(Schema<Prefab_Rank>& schema);

    void OnUpdate() override;
    /// Draws the player's own row.
    void RefreshMyRank(bool isWorld);
    void SetRank(int rank);

private:
    void ShowMedal(const std::string& rank);

    /// What the row shows: which row, from which version of its page, and whether it is the player's own.
    struct Drawn {
        int index = -1;
        int64_t version = -1;
        bool own = false;
        bool operator==(const Drawn&) const = default;
    };

    Ref<Label> RankText, NickNameText, LvText, GoldText, GoldTitleText;
    Ref<Image> FlagImage;
    Ref<Prefab_Avatar> Avatar;
    Ref<Node> Rank123List, Rank123BGList;
    std::shared_ptr<CRankListEvent> m_cRankListEvent;
    Drawn m_drawn;
};

/// The ranking: the player's country and the world, each a list whose pages load as they come into view, with the
/// player's own row pinned while the real one is out of sight, and a countdown to the next ranking.
class uiRanking : public GamePopup {
public:
    static void Describe(Schema<uiRanking>& schema);

    void onCreate() override;
    void onOpen() override;
    void Close() override;

    void SelectTab(const std::string& tab);
    const std::string& CurrentTab() const { return m_sTab; }

private:
    void OnToggleSelectTab();
    void OnClickProfile();
    void OnValueChanged(Vec2 position);
    void OnEndTimerRefreshRanking();
    void updateRanking();
    void setMyPosition();
    void OnChangeRankList(bool isWorld);
    void OnMyRank(bool isWorld, int index, int rank);
    void FillCells(nvVerticalnvRecycleScrollView& view, const std::shared_ptr<CRankListEvent>& context);
    nvVerticalnvRecycleScrollView& ViewOf(bool isWorld) const;

    Ref<ToggleGroup> TabGroup;
    Ref<nvVerticalnvRecycleScrollView> AreaRecycleScrollView, WorldRecycleScrollView;
    Ref<Node> RankPrefab, AreaNew, WorldNew;
    Ref<Label> NickNameText, RankingText, GoldRevenueText;
    Ref<Prefab_Rank> MyAreaRank, MyWorldRank;
    Ref<nvHourTimer> RefreshTimer;

    std::string m_sTab = "area", m_sOldTab;
    int64_t m_lNextTime = 0;
    std::shared_ptr<CRankListEvent> m_cRankListEventArea, m_cRankListEventWorld, m_cRankListEvent;
};
