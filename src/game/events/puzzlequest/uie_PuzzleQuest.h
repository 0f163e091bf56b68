#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/services/pools/zPrefabPool.h"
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
    /// How long a landed icon's sparkle stays.
    static constexpr float kArriveEffectSeconds = 2;
    /// From the end of the reveal to the reward.
    static constexpr float kRewardDelay = 0.5f;
    /// The list counts its progress in the six rows it has, whatever the theme's number of pictures.
    static constexpr int kShownPuzzles = 6;

    void UIEvent_Create() override;
    void UIEvent_Open() override;
    void UIEvent_Close() override;
    bool UIEvent_CanClose() override { return !IsBusy(); }
    void OnBackKeyClicked() override;

    void OnClickSlot(int n);
    void OnClickList();
    void OnClickBack();
    void OnClickMore();
    void OnClickPackage();
    /// The help button: how the puzzles are played.
    void OnClickHelp();

    void ShowList();
    void OpenPuzzle(int n);
    /// Whether a clear, a reveal, the all-clear or an icon's flight is under way: the window stays until it ends.
    bool IsBusy() const { return m_bClearing || m_bAllClear || m_nRefClear > 0; }
    /// Event items still flying into the pieces bought.
    int IconsInFlight() const { return m_nRefClear; }
    int ShownPuzzle() const { return m_nShown; }
    /// Whether the picture is turning from grey to colour.
    bool IsRevealing() const { return m_bRevealing; }

private:
    void Refresh();
    /// The pieces still to buy of picture n over a row of the list; none for 0.
    void SetPreview(const Ref<Node>& row, int n);
    void BuildPieces();
    void OnClickPiece(int piece);
    /// A bought piece: as many of the event's items as it cost fly into it from the currency, one by one.
    void RemovePiece(int piece);
    /// One of those items has landed: the piece fades by its share and goes with the last.
    void PieceArrived(int piece);
    void CheckClear();
    void PlayReveal();
    void NextPuzzle();
    void PlayAllClear();
    Ref<Node> Slot(int n) const;

    Ref<Node> ListGroup, PuzzleGroup, PieceGrid, PieceTemplate, AllClearGroup, SlotList;
    /// Where the flying items start (the currency's icon), where they fly, the item, and the sparkle where it lands.
    Ref<Node> PieceIcon, FlyEffectGroup, PiecesFlyPerfab, PieceArriveEffect;
    /// The rows of the theme's final reward; the first is the template of the others.
    Ref<Node> ThemeRewardList;
    Ref<Label> ThemeText, ProgressText, PuzzleTitle, RewardText, FinalText, ItemText;
    Ref<Image> PuzzlePicture, PuzzleGrey, FinalIcon, FinalDone, RewardIcon;
    Ref<nvGauge> Gauge;
    /// The package popup, made on first use.
    Prefab PackagePuzzleUI;
    Ref<uie_PackagePuzzle> m_package;

    zPrefabPool m_prefabPieces;
    /// For each bought piece in this picture, the items still to land in it.
    std::map<int, int> m_nPiece;
    /// What each row's preview shows, so that a refresh rebuilds only what changed.
    std::map<const Node*, std::string> m_previewKeys;
    int m_nShown = 0;
    int m_nRefClear = 0;
    bool m_bClearing = false;
    bool m_bAllClear = false;
    bool m_bRevealing = false;
    bool m_bRecovery = false;
};
