#include "game/board/widgets/btnBoardSort.h"

#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(btnBoardSort, Component);

void btnBoardSort::Describe(Schema<btnBoardSort>& schema) {
    schema.Field("DiamondGroup", &btnBoardSort::DiamondGroup)
        .Field("DiamondText", &btnBoardSort::DiamondText)
        .Field("NumBox", &btnBoardSort::NumBox);
}

void btnBoardSort::Show() {
    if (!std::exchange(m_bCreate, true)) {
        m_nLimitLv = Main::GetIntCfg("sortLv", 20);
        m_nMaxSortMerge = Main::GetIntCfg("sortMerge", 10);
        DiamondText->SetText(Main::GetStringCfg("sortDiamond"));
    }
    if (Main::MergeUI()->GetSortMergeNum() < m_nMaxSortMerge || Player::inst()->GetLevel() < m_nLimitLv) return;
    DiamondGroup->SetActive(false);
    NumBox->SetActive(false);
    SetActive(true);
}
