#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/chat/nvAIChatMessageData.h"

class ChatMessageCell;
class ScrollView;

/// One item of the chat list: its place, its height, and the message that it shows.
struct ChatMessageCellData {
    int index = 0;
    Vec2 cellSize;
    std::shared_ptr<nvAIChatMessageData> data;
};

/// The chat's message list: however long the conversation, only the items in sight have cells, from a small pool.
/// Each message is measured once, when first needed, and its height kept in the message, so that a chat opened again
/// measures nothing; a height that changes keeps the item at the top of the view where it was, or the list at its end.
class OptimizedChatScrollView : public Component {
public:
    static void Describe(Schema<OptimizedChatScrollView>& schema);

    void SetData(const std::vector<std::shared_ptr<nvAIChatMessageData>>& messages);
    /// Gives the item's index.
    int AddMessage(std::shared_ptr<nvAIChatMessageData> message, bool setNew);
    /// The message changed: it is measured again and, when in sight, shown again.
    void RefreshItem(int index);
    void ScrollToBottom();
    void ClearAllHistory();

    int Count() const { return static_cast<int>(m_items.size()); }
    std::shared_ptr<nvAIChatMessageData> GetMessageDataAt(int index) const;
    /// The cell that shows the item, or null while it is out of sight.
    ChatMessageCell* CellAt(int index) const;
    float ItemHeight(int index) const { return m_items[static_cast<size_t>(index)].cellSize.y; }
    /// How far below the top of the list the item's top stands.
    float ItemTop(int index) const { return Offset(static_cast<size_t>(index)); }
    float ContentHeight() const { return static_cast<float>(m_total); }
    bool IsAtBottom() const;
    /// How many times a message has been measured, and how many cells the pool holds.
    int MeasureCount() const { return m_measureCount; }
    int PoolCount() const { return static_cast<int>(m_pool.size()); }
    /// The most times that one message has been measured, its content unchanged.
    int MostMeasurementsOfOneMessage() const;
    /// How far the view stands below the top of the list; the list stays at its end while it is there.
    float ScrollPosition() const { return Scrolled(); }
    void SetScrollPosition(float y);
    /// Lays out the cells in sight now, rather than at the end of the frame.
    void RefreshVisibleCells();
    /// The scroll-to-bottom button's action.
    void ScrollToBottomCallBack();
    /// The height that an item takes before it is measured: the one kept in its message, else a picture's, else the
    /// default.
    float PredictMessageHeight(const nvAIChatMessageData& record) const;
    /// Saves the heights learnt into the history a second after the last one and after the list last moved, so that
    /// a burst of measurements makes one save and a fling is never held up by one.
    void SaveMeasuredHeightsToHistory();
    bool IsSavingMeasuredHeights() const { return saveHeightsStep.IsRunning(); }
    bool IsBottomButtonShown() const;

    int poolSize = 12;
    float defaultCellHeight = 120;
    float imageMaxWidth = 320, imageMessageExtraHeight = 80;
    float saveHeightsDelay = 1;
    /// 0 at the bottom, 1 at the top.
    float normalizedPos = 0;
    bool wasAtBottom = true;
    std::string characterName, characterSprite = "manager_01";
    /// A cell's make-picture button and a tap on a picture.
    std::function<void(int)> onMakeImage, onPicture;
    /// After a height was measured and kept in its message.
    std::function<void()> onHeightsChanged;

    void OnMakeImage(int index) {
        if (onMakeImage) onMakeImage(index);
    }
    void OnPicture(int index) {
        if (onPicture) onPicture(index);
    }

private:
    void Awake() override;
    void LateUpdate() override;
    void EnsurePool();
    /// Measures what is not yet measured, and says whether a height changed.
    bool MeasureItem(size_t index);
    /// Sums the heights anew, after the items were replaced.
    void RebuildOffsets();
    void AppendHeight(float height);
    /// Adds to the height of one item, and so to the top of each item below it.
    void AddHeight(size_t index, double change);
    /// The heights of the items above that one.
    float Offset(size_t index) const;
    void UpdateContentSize();
    float ViewHeight() const;
    float Scrolled() const;
    void SetScrolled(float y);
    int FirstAt(float y) const;
    void Place(ChatMessageCell& cell, size_t index);
    void UpdateBottomButtonVisibility();
    Routine SaveMeasuredHeightsDelayed();

    Ref<ChatMessageCell> cellPrefab;
    Ref<ScrollView> scrollRect;
    Ref<Node> content;
    Ref<Node> scrollBottomButton;
    RoutineHandle saveHeightsStep;
    float m_lastScrolled = -1;
    std::vector<ChatMessageCellData> m_items;
    /// The items' heights summed in a tree of partial sums (the one at place k holds the items from k less its lowest
    /// bit up to k, counted from 1), so that a height measured anew changes a few sums however long the chat, and any
    /// item's top is a few of them added. The sums are kept in doubles, in which sums of these heights come out exact
    /// in any order: a list laid out bit by bit puts each item where one built whole does.
    std::vector<double> m_sums;
    double m_total = 0;
    std::vector<bool> m_measured;
    std::vector<int> m_timesMeasured;
    std::vector<Ref<ChatMessageCell>> m_pool;
    Ref<ChatMessageCell> m_measure;
    int m_measureCount = 0;
    bool m_stickToBottom = true;
};
