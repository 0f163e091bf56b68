#pragma once

#include "engine/scene/Component.h"

class Label;

/// The town's button for the ranking: the player's country rank, and a badge when the ranking has moved on.
class btnRanking : public Component {
public:
    static void Describe(Schema<btnRanking>& schema);

    /// Each time the town shows: hidden unless the player takes part in the ranking; sends the score when it may.
    void Check();

private:
    void onCreate();
    void showRank();
    void OnClickRankingList();

    Ref<Node> RankGroup, NewImage, Avata;
    Ref<Label> RankText;
    bool m_bCreate = false;
};
