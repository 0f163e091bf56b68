#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/services/pools/zPrefabPool.h"
#include "game/board/MergeBoard.h"

class mgSlotMini;
class nvEncrypt;
class uiMergeMiniSetting;

/// The small board inside the merge event's screen: 5 by 7 cells by default, whose pieces go up the event's chain and
/// are delivered to its missions. It is a part of that screen, which drives it through the operations at the top and
/// three callbacks. Its cells (`mgSlotMini`) and pieces (`mgItemMini`) play by the main board's rules; it has no order
/// bar, storage, sealed areas, tutorials, events or info panel. Its save is one text cell, the event's.
class uiMergeMini : public MergeBoard {
public:
    static void Describe(Schema<uiMergeMini>& schema);

    // ---- Driven by the event's screen

    /// Sets the board up the first time, and takes the board type's energy. Pieces come from `LoadBoardItem`.
    void Open(BoardType type, const std::string& eventId = {});
    void SetBoardData(nvEncrypt* cell) { m_xBoardData = cell; }
    /// Rebuilds the board from a save text, or from the bound cell. What cannot be placed is logged and left out.
    void LoadBoardItem(const std::optional<std::string>& text = std::nullopt);
    /// Writes the board into the bound cell when it changed, an empty board too.
    void SaveBoardItem();
    /// Even cell numbers take the first colour, odd numbers the second.
    void SetSlotColor(Color odd, Color even);
    void SetFuncMergeBonus(std::function<bool()> gate) { m_funcMergeBonus = std::move(gate); }
    bool IsMergeBonus() const { return !m_funcMergeBonus || m_funcMergeBonus(); }

    /// The mission's pieces: one count for each that it still wants.
    void ClearQuestItem();
    void AddCntQuestItem(const std::string& id);
    void checkAllBoardQuest();
    /// Puts a piece on the free cell nearest to the point, flying in from there. False, with the board shaken, when
    /// none is free.
    bool AddItem(Vec2 position, const std::string& id, float fCreateTime);

    /// A mission piece was tapped.
    std::function<void(mgSlot*)> OnActionQuestItem;
    /// A cell was selected or dragged; null when the selection went.
    std::function<void(mgSlot*, bool)> OnActionInfoItem;

    int Col = 5, Row = 7;
    /// Whether pieces that the mission wants may still merge.
    bool IsQuestItemMerge = true;
    /// The table of merge bonus drops; none when empty.
    std::string MergeBonusRate;
    bool m_bChanged = false;

    // ---- For cells and pieces

    bool IsMainBoard() const override { return m_enumBoardType != BoardType::Event; }
    bool IsEventBoard() const override { return m_enumBoardType == BoardType::Event; }
    void OnChangeBoardSlot(bool save = false) override;
    Ref<mgItem> GetItem(const std::string& id) override;
    SpriteHandle GetSprite(std::string_view id, bool nullCheck = false) const override;
    SpriteHandle GetSealSprite() const override { return m_sprSeal; }
    SpriteHandle GetFixedSprite() const override { return m_sprFixed; }

    void BeginDrag(mgSlot* slot) override;
    void EndDrag(mgSlot* slot) override;
    void CheckAutoHint(mgItem* piece = nullptr) override;
    void StopAutoHint(bool cancelRestart) override;
    void InitAutoHint() override;
    void StartAutoMake(mgSlot* slot) override;
    void StopAutoMake() override;
    void SetInfoItem(mgSlot* slot, bool drag = false) override;
    Vec2 GetBubbleUnlockPosition() const override { return Position(); }
    bool IsTutorialDrag(int) const override { return true; }
    bool IsTutorialDrop(int) const override { return true; }

    void ShakeBoard(float strength, bool boardFull) override;
    void OpenNewItem(const std::string& id) override;

    /// Counted as given, "_open" included.
    void AddCntBoardItem(const std::string& id) override;
    void SubCntBoardItem(const std::string& id, bool checkOrders) override;
    int GetCountBoardItem(const std::string& id) const;
    void SubCntQuestItem(const std::string& id) override;
    bool IsExistQuestItem(const std::string& id) const override;

    /// A mission piece is handed to the screen; another pays, after its scene if it has one.
    bool CheckItemRewardTabTab(mgSlot* slot, Action reward) override;
    bool CheckItemRewardMerge(mgSlot* slot, Action reward) override;
    /// Pays the piece's points and empties its cell.
    bool ItemReward(mgSlot* slot) override;
    /// Drawn from the table named by the id's chain, at its level.
    std::optional<std::deque<std::string>> GetPopItem(const std::string& chestId, bool withDiamonds) const override;

    mgSlotMini* GetMiniSlot(int no) const;

private:
    void Create();
    void Update() override;
    void StartAutoHint();
    void MakeAutoHint();

    Ref<Node> ContentItems, ItemGroup, MergeGroup, SelectImage;
    Ref<BoardEffects> Effects;
    Ref<Graphic> MergeEffect;
    /// The cells' colours, when the scene sets them beside the board.
    Ref<uiMergeMiniSetting> Setting;

    bool m_bCreated = false;
    BoardType m_enumBoardType = BoardType::None;
    std::string m_sBoardEventID;
    nvEncrypt* m_xBoardData = nullptr;
    zPrefabPool m_prefabItem;
    SpriteHandle m_sprSeal, m_sprFixed;
    std::optional<Vec2> m_vec3BoardPos;
    std::function<bool()> m_funcMergeBonus;
    std::unordered_map<std::string, int> m_dicBoardItemCnt, m_dicQuestItemCnt;

    std::vector<CAutoHint> m_listAutoHint;
    std::optional<CAutoHint> m_cAutoHint;
    int m_nAutoHintStep = 0, m_nAutoHintListNum = -1, m_nQuestOKCnt = 0;

    AutoMaker m_autoMake;
};
