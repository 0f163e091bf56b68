#pragma once

#include <string>
#include <vector>

#include "game/events/common/windows/nvUIEventPlay.h"

class Image;
class Label;
class nvGauge;
class uie_PackagePuzzle;

/// The puzzle quest's window. Its list shows the theme's six pictures (cleared, current, locked) and its final reward;
/// its puzzle view shows the current picture under its pieces. A tapped piece is paid for and fades away; the last one
/// turns the picture from grey to colour and pays the puzzle's reward. Once every picture is clear the list plays the
/// all-clear and pays the final reward. The rules and the keys are the main's.
class uie_PuzzleQuest : public nvUIEventPlay {
public:
    static void Describe(Schema<uie_PuzzleQuest>& schema);
    static inline Ref<uie_PuzzleQuest> inst;
    /// The grey cover's turn from full to gone.
    static constexpr float kRevealSeconds = 1.2f;
    /// A bought piece's fade.
    static constexpr float kPieceFadeSeconds = 0.35f;
    /// From the end of the reveal to the reward.
    static constexpr float kRewardDelay = 0.5f;

    void UIEvent_Create() override;
    void UIEvent_Open() override;
    void UIEvent_Close() override;
    void OnBackKeyClicked() override;

    void OnClickSlot(int n);
    void OnClickList();
    void OnClickBack();
    void OnClickMore();
    void OnClickPackage();

    void ShowList();
    void OpenPuzzle(int n);
    /// Whether a clear, a reveal or the all-clear is under way: the window stays until it ends.
    bool IsBusy() const { return m_bClearing || m_bAllClear || m_nFading > 0; }
    int ShownPuzzle() const { return m_nShown; }
    /// Whether the picture is turning from grey to colour.
    bool IsRevealing() const { return m_bRevealing; }

private:
    void Refresh();
    void BuildPieces();
    void OnClickPiece(int piece);
    void RemovePiece(int piece);
    void CheckClear();
    void PlayReveal();
    void NextPuzzle();
    void PlayAllClear();
    Ref<Node> Slot(int n) const;

    Ref<Node> ListGroup, PuzzleGroup, PieceGrid, PieceTemplate, AllClearGroup, SlotList;
    Ref<Label> ThemeText, ProgressText, PuzzleTitle, RewardText, FinalText, ItemText;
    Ref<Image> PuzzlePicture, PuzzleGrey, FinalIcon, FinalDone, RewardIcon;
    Ref<nvGauge> Gauge;
    /// The package popup, made on first use.
    Prefab PackagePuzzleUI;
    Ref<uie_PackagePuzzle> m_package;

    int m_nShown = 0;
    int m_nFading = 0;
    bool m_bClearing = false;
    bool m_bAllClear = false;
    bool m_bRevealing = false;
    bool m_bRecovery = false;
};
