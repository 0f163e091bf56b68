#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/shell/GamePopup.h"

class Grid;
class Image;
class Label;
class Toggle;
class nvGauge;
class uiMerge;
class mgInvenSlot;

/// One stored piece, as the sort sees it.
struct CInvenSort {
    /// Its place in the stored list.
    int No = 0;
    std::string Name, Item;
    int Level = 0;
    /// From the chain's book row; 0 for a chain without one.
    int SortNo = 0, SortTab = 0, SortMakeTab = 0, MaxLevel = 0;
    /// 1 when an active order asks for the piece.
    int QuestItem = 0;
};

/// The player's storage beside the board, "MergeInventory": a grid of the stored pieces that can be sorted, widened,
/// looked up in the book, or sent back to the board.
class uiMergeInventory : public GamePopup {
public:
    static void Describe(Schema<uiMergeInventory>& schema);

    static constexpr const char* kSortTime = "Time";

    void onCreate() override;
    void onOpen() override { Open(); }
    void Open();
    void Close() override;
    /// The next opening sorts anew; orders call it when what they ask for changes.
    void RefreshItem() { m_nUpdateNum = -1; }
    void OnClickAddSlot();
    void OnClickChangeTab(const std::string& mode);
    void changeSortTab(const std::string& mode);
    void OnClickChangeSize(int columns);
    void SendMergeBoard(const mgInvenSlot& slot);
    void ItemInfo(const mgInvenSlot& slot);
    void CheckTutorialInventory();

    /// Sorts in place by the popup's rules for that mode.
    static void SortItems(std::vector<CInvenSort>& items, const std::string& mode);
    /// The price of the next slot.
    static int NextSlotPrice();
    const std::vector<CInvenSort>& SortList() const { return m_listInvenSort; }
    const std::vector<Ref<mgInvenSlot>>& Slots() const { return m_slots; }

private:
    void AddSlot();
    bool updateSortItems();
    void updateItems(bool force);
    void sortItem();
    void changeSellSize(int columns);
    void RefreshPrice();
    void RefreshGauge(bool fast);
    CInvenSort MakeSortEntry(int no, const std::string& id) const;

    Ref<Node> ContentList, prefabInvenSlot, AddSlotButton;
    Ref<Label> AddPriceText, TitleText;
    Ref<Node> SortTabGroup;
    Ref<Grid> SlotGrid;
    Ref<Image> Col4Button, Col5Button, Col6Button;
    Ref<nvGauge> GaugeBar;

    std::vector<Ref<mgInvenSlot>> m_slots;
    bool m_bChangeInventory = false;
    /// -1 rebuilds the sort list at the next opening.
    int m_nUpdateNum = -1;
    int m_nVoidSlotNum = 0;
    std::string m_sSortMode = kSortTime, m_sPrevSortMode;
    bool m_bSorted = false;
    std::vector<CInvenSort> m_listInvenSort;
    std::map<int, std::string> m_dicExtend;
};

/// One slot of the storage grid.
class mgInvenSlot : public Component {
public:
    static void Describe(Schema<mgInvenSlot>& schema);

    void Set(uiMergeInventory* popup, int no);
    /// Null hides it.
    void SetSprite(const CInvenSort* entry);
    int GetSlotNo() const { return m_nNo; }
    const CInvenSort* Entry() const { return m_bHasEntry ? &m_entry : nullptr; }

private:
    void OnClickSendMergeSlot();
    void OnClickItemInfo();

    Ref<Node> IconGroup, MaxLvImage, CheckImage;
    Ref<Image> IconImage;
    Ref<Label> LvText;
    int m_nNo = 0;
    Ref<uiMergeInventory> m_uiMergeInventory;
    CInvenSort m_entry;
    bool m_bHasEntry = false;
};
