#pragma once

#include "engine/scene/Component.h"

class Label;

/// The button that tidies a cluttered board.
class btnBoardSort : public Component {
public:
    static void Describe(Schema<btnBoardSort>& schema);

    /// Only for a player of a high enough level who has merged enough since the last sort.
    void Show();
    void Hide() { SetActive(false); }

private:
    Ref<Node> DiamondGroup, NumBox;
    Ref<Label> DiamondText;

    int m_nLimitLv = 0, m_nMaxSortMerge = 0;
    bool m_bCreate = false;
};
