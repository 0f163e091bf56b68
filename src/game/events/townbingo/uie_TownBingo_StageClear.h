#pragma once

#include <functional>

#include "engine/scene/Component.h"

class Label;
class uie_TownBingo_Main;

/// The panel that follows a stage clear: which stage, the cleared board in small, its reward, the shapes still open and
/// the extra lines still possible; the player stays on the board or moves on.
class uie_TownBingo_StageClear : public Component {
public:
    static void Describe(Schema<uie_TownBingo_StageClear>& schema);

    void Open(uie_TownBingo_Main* main, std::function<void()> next, std::function<void()> close);
    void OnClickMore();
    void OnClickNext();
    void Close();
    bool IsOpen() const;

    Ref<Label> TitleText, PatternHintText;
    Ref<Node> PreviewGrid, RewardGroup, PatternHint, ExtraHint, NextButton;
    /// What the preview's cells are made from: a cell of the board.
    Ref<Node> CellTemplate;

private:
    void buildPreview();

    uie_TownBingo_Main* m_main = nullptr;
    std::function<void()> m_actNext, m_actClose;
};

/// The panel after the last stage: the final reward, and the bonus boards the round still offers.
class uie_TownBingo_Finish : public Component {
public:
    static void Describe(Schema<uie_TownBingo_Finish>& schema);

    void Open(uie_TownBingo_Main* main, std::function<void()> close);
    void OnClickOk();
    void Close();
    bool IsOpen() const;

    Ref<Node> RewardGroup, BonusGroup;
    Ref<Label> BonusText;

private:
    uie_TownBingo_Main* m_main = nullptr;
    std::function<void()> m_actClose;
};
