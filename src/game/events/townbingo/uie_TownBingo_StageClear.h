#pragma once

#include <functional>

#include "game/shell/GamePopup.h"

class Label;
class uie_TownBingo_Main;

/// The popup that follows a stage clear: which stage, the cleared board in small, its reward, the shapes still open and
/// the extra lines still possible; the player stays on the board or moves on. Made for each clear, gone when closed.
class uie_TownBingo_StageClear : public GamePopup {
public:
    static void Describe(Schema<uie_TownBingo_StageClear>& schema);

    void Open(uie_TownBingo_Main* main, std::function<void()> next, std::function<void()> close);
    void OnClickMore();
    void OnClickNext();
    void Close() override;
    void OnClose() override { OnClickMore(); }
    bool IsOpen() const;

    Ref<Label> TitleText, PatternHintText;
    /// Its first child, a cell of the board, is what the preview's cells are made from.
    Ref<Node> PreviewGrid;
    Ref<Node> RewardGroup, PatternHint, ExtraHint, NextButton;

private:
    void buildPreview();

    uie_TownBingo_Main* m_main = nullptr;
    std::function<void()> m_actNext, m_actClose;
};

/// The popup after the last stage: the final reward, and the bonus boards the round still offers.
class uie_TownBingo_Finish : public GamePopup {
public:
    static void Describe(Schema<uie_TownBingo_Finish>& schema);

    void Open(uie_TownBingo_Main* main, std::function<void()> close);
    void OnClickOk();
    void Close() override;
    void OnClose() override { OnClickOk(); }
    bool IsOpen() const;

    Ref<Node> RewardGroup, BonusGroup;
    Ref<Label> BonusText;

private:
    uie_TownBingo_Main* m_main = nullptr;
    std::function<void()> m_actClose;
};
