#include "game/chat/OptimizedChatScrollView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/ScrollView.h"
#include "game/chat/AIChatManager.h"
#include "game/chat/ChatMessageCell.h"

REGISTER_COMPONENT(OptimizedChatScrollView, Component);

void OptimizedChatScrollView::Describe(Schema<OptimizedChatScrollView>& schema) {
    schema.Field("cellPrefab", &OptimizedChatScrollView::cellPrefab)
        .Field("content", &OptimizedChatScrollView::content)
        .Field("poolSize", &OptimizedChatScrollView::poolSize)
        .Field("defaultCellHeight", &OptimizedChatScrollView::defaultCellHeight)
        .Optional("scrollBottomButton", &OptimizedChatScrollView::scrollBottomButton)
        .Handler("ScrollToBottomCallBack", &OptimizedChatScrollView::ScrollToBottomCallBack);
}

void OptimizedChatScrollView::Awake() {
    scrollRect = GetComponent<ScrollView>();
    if (cellPrefab) cellPrefab->GetNode()->SetActive(false);
    if (scrollBottomButton) scrollBottomButton->SetActive(false);
}

float OptimizedChatScrollView::PredictMessageHeight(const nvAIChatMessageData& record) const {
    if (record.measured_cell_height > 0 && !record.isWaitingMessage) return record.measured_cell_height;
    return record.HasImage() ? imageMaxWidth + imageMessageExtraHeight : defaultCellHeight;
}

bool OptimizedChatScrollView::IsBottomButtonShown() const {
    return scrollBottomButton && scrollBottomButton->ActiveSelf();
}

void OptimizedChatScrollView::UpdateBottomButtonVisibility() {
    const float most = ContentHeight() - ViewHeight();
    normalizedPos = most > 0 ? std::clamp((most - Scrolled()) / most, 0.f, 1.f) : 0;
    // Between the two marks nothing changes, so that the button does not flicker at the bottom.
    if (normalizedPos > 0.01f) {
        wasAtBottom = false;
    } else if (normalizedPos <= 0.001f) {
        wasAtBottom = true;
    }
    if (scrollBottomButton && scrollBottomButton->ActiveSelf() == wasAtBottom)
        scrollBottomButton->SetActive(!wasAtBottom);
}

void OptimizedChatScrollView::ScrollToBottomCallBack() {
    if (scrollRect) scrollRect->SetVelocity({});
    ScrollToBottom();
}

void OptimizedChatScrollView::SaveMeasuredHeightsToHistory() {
    saveHeightsStep.Stop();
    if (IsActiveAndEnabled()) saveHeightsStep = StartRoutine(SaveMeasuredHeightsDelayed());
}

Routine OptimizedChatScrollView::SaveMeasuredHeightsDelayed() {
    co_await Seconds(saveHeightsDelay);
    co_await Until([this] { return !scrollRect || (!scrollRect->IsDragging() && scrollRect->Velocity() == Vec2{}); });
    AIChatManager* client = GetComponentInParent<AIChatManager>().Get();
    if (!client || !client->ChatHistoryManager()) {
        Log::Info("[SaveMeasuredHeights] the chat history is missing");
        co_return;
    }
    client->ChatHistoryManager()->Save();
    Log::Info("[SaveMeasuredHeights] saved the measured heights");
}

void OptimizedChatScrollView::EnsurePool() {
    if (!cellPrefab || !content) return;
    if (!m_measure) {
        m_measure = Instantiate(cellPrefab, content.Get());
        m_measure->GetNode()->SetName("Measure");
        m_measure->GetNode()->SetActive(false);
    }
    while (static_cast<int>(m_pool.size()) < poolSize) {
        Ref<ChatMessageCell> cell = Instantiate(cellPrefab, content.Get());
        cell->GetNode()->SetName("Cell" + std::to_string(m_pool.size()));
        cell->GetNode()->SetActive(false);
        m_pool.push_back(cell);
    }
}

float OptimizedChatScrollView::ViewHeight() const {
    return scrollRect ? scrollRect->Viewport()->Size().y : GetNode()->Size().y;
}

float OptimizedChatScrollView::Scrolled() const {
    return content ? content->AnchoredPosition().y : 0;
}

void OptimizedChatScrollView::SetScrolled(float y) {
    if (!content) return;
    const float most = std::max(0.f, ContentHeight() - ViewHeight());
    content->SetAnchoredPosition({content->AnchoredPosition().x, std::clamp(y, 0.f, most)});
}

bool OptimizedChatScrollView::IsAtBottom() const {
    return Scrolled() >= ContentHeight() - ViewHeight() - 2;
}

void OptimizedChatScrollView::SetData(const std::vector<std::shared_ptr<nvAIChatMessageData>>& messages) {
    // A picture that failed before may be had now.
    AIChatMessage::ForgetFailedPictures();
    EnsurePool();
    m_items.clear();
    m_items.reserve(messages.size());
    m_measured.assign(messages.size(), false);
    m_timesMeasured.assign(messages.size(), 0);
    for (size_t index = 0; index < messages.size(); ++index) {
        const auto& message = messages[index];
        message->messageIndex = static_cast<int>(index);
        const bool stored = message->measured_cell_height > 0 && !message->isWaitingMessage;
        m_items.push_back({static_cast<int>(index), {0, PredictMessageHeight(*message)}, message});
        m_measured[index] = stored;
    }
    for (const auto& cell : m_pool) {
        cell->Unbind();
        cell->GetNode()->SetActive(false);
    }
    RebuildOffsets();
    ScrollToBottom();
}

int OptimizedChatScrollView::AddMessage(std::shared_ptr<nvAIChatMessageData> message, bool setNew) {
    EnsurePool();
    const bool atBottom = IsAtBottom();
    const int index = Count();
    message->messageIndex = index;
    message->isNewMessage = setNew;
    const bool stored = message->measured_cell_height > 0 && !message->isWaitingMessage;
    m_items.push_back({index, {0, stored ? message->measured_cell_height : defaultCellHeight}, std::move(message)});
    m_measured.push_back(stored);
    m_timesMeasured.push_back(0);
    AppendHeight(m_items.back().cellSize.y);
    MeasureItem(static_cast<size_t>(index));
    UpdateContentSize();
    if (atBottom || m_stickToBottom) ScrollToBottom();
    return index;
}

void OptimizedChatScrollView::RefreshItem(int index) {
    if (index < 0 || index >= Count()) return;
    const bool atBottom = IsAtBottom();
    m_measured[static_cast<size_t>(index)] = false;
    m_timesMeasured[static_cast<size_t>(index)] = 0;  // its content changed
    const int first = FirstAt(Scrolled());
    const float above = first >= 0 ? Scrolled() - Offset(static_cast<size_t>(first)) : 0;
    if (MeasureItem(static_cast<size_t>(index))) {
        if (atBottom) {
            ScrollToBottom();
        } else if (first >= 0) {
            SetScrolled(Offset(static_cast<size_t>(first)) + above);
        }
    }
    if (ChatMessageCell* cell = CellAt(index)) {
        const auto& item = m_items[static_cast<size_t>(index)];
        cell->Bind(this, index, item.data, item.data->isNewMessage);
        item.data->isNewMessage = false;
        Place(*cell, static_cast<size_t>(index));
    }
    RefreshVisibleCells();
}

void OptimizedChatScrollView::ScrollToBottom() {
    if (scrollRect) scrollRect->StopMovement();
    SetScrolled(ContentHeight());
    m_stickToBottom = true;
    RefreshVisibleCells();
}

void OptimizedChatScrollView::ClearAllHistory() {
    m_items.clear();
    m_measured.clear();
    m_timesMeasured.clear();
    for (const auto& cell : m_pool) {
        cell->Unbind();
        cell->GetNode()->SetActive(false);
    }
    RebuildOffsets();
    SetScrolled(0);
}

std::shared_ptr<nvAIChatMessageData> OptimizedChatScrollView::GetMessageDataAt(int index) const {
    return index >= 0 && index < Count() ? m_items[static_cast<size_t>(index)].data : nullptr;
}

ChatMessageCell* OptimizedChatScrollView::CellAt(int index) const {
    for (const auto& cell : m_pool) {
        if (cell && cell->GetNode()->ActiveSelf() && cell->CellIndex() == index) return cell.Get();
    }
    return nullptr;
}

int OptimizedChatScrollView::MostMeasurementsOfOneMessage() const {
    return m_timesMeasured.empty() ? 0 : *std::ranges::max_element(m_timesMeasured);
}

void OptimizedChatScrollView::SetScrollPosition(float y) {
    SetScrolled(y);
    m_stickToBottom = IsAtBottom();
}

bool OptimizedChatScrollView::MeasureItem(size_t index) {
    if (m_measured[index] || !m_measure || !content) return false;
    auto& item = m_items[index];
    m_measure->GetNode()->SetSize({content->Size().x, defaultCellHeight});
    const float height = m_measure->Bubble() ? m_measure->Bubble()->Measure(*item.data) : defaultCellHeight;
    ++m_measureCount;
    ++m_timesMeasured[index];
    m_measured[index] = true;
    // A waiting bubble will change; only a settled one keeps its height.
    // Nor does one whose picture failed for now: its notice is not the message.
    if (!item.data->isWaitingMessage && !AIChatMessage::HasPictureFailed(*item.data)) {
        item.data->measured_cell_height = height;
    }
    const bool changed = std::abs(height - item.cellSize.y) > 0.1f;
    if (height != item.cellSize.y) {
        AddHeight(index, static_cast<double>(height) - item.cellSize.y);
        item.cellSize.y = height;
        UpdateContentSize();
    }
    if (changed && !item.data->isWaitingMessage) {
        if (onHeightsChanged) onHeightsChanged();
        SaveMeasuredHeightsToHistory();
    }
    return changed;
}

void OptimizedChatScrollView::RebuildOffsets() {
    m_sums.assign(m_items.size() + 1, 0);
    m_total = 0;
    for (size_t place = 1; place <= m_items.size(); ++place) {
        const double height = m_items[place - 1].cellSize.y;
        m_total += height;
        m_sums[place] += height;
        if (const size_t parent = place + (place & -place); parent <= m_items.size()) m_sums[parent] += m_sums[place];
    }
    UpdateContentSize();
}

void OptimizedChatScrollView::AppendHeight(float height) {
    // The new place holds the items from the one after its lowest bit's start up to itself.
    if (m_sums.empty()) m_sums.push_back(0);
    const size_t place = m_sums.size();
    double sum = height;
    for (size_t below = place - 1, start = place - (place & -place); below > start; below -= below & -below)
        sum += m_sums[below];
    m_sums.push_back(sum);
    m_total += height;
}

void OptimizedChatScrollView::AddHeight(size_t index, double change) {
    for (size_t place = index + 1; place < m_sums.size(); place += place & -place) m_sums[place] += change;
    m_total += change;
}

float OptimizedChatScrollView::Offset(size_t index) const {
    double top = 0;
    for (size_t place = std::min(index, m_items.size()); place > 0; place -= place & -place) top += m_sums[place];
    return static_cast<float>(top);
}

void OptimizedChatScrollView::UpdateContentSize() {
    if (content) content->SetSize({content->Size().x, std::max(ContentHeight(), 1.f)});
}

int OptimizedChatScrollView::FirstAt(float y) const {
    if (m_items.empty()) return -1;
    // The last item whose top is at y or above it: down the tree, taking each sum that keeps the top there.
    size_t place = 0, step = 1;
    while (step * 2 <= m_items.size()) step *= 2;
    double top = 0;
    for (; step > 0; step /= 2) {
        if (place + step > m_items.size() || static_cast<float>(top + m_sums[place + step]) > y) continue;
        place += step;
        top += m_sums[place];
    }
    return static_cast<int>(std::min(place, m_items.size() - 1));
}

void OptimizedChatScrollView::Place(ChatMessageCell& cell, size_t index) {
    // A cell that stays where it is is left alone: touching its rectangle would lay its bubble out again.
    Node* node = cell.GetNode();
    const Vec2 size{content->Size().x, m_items[index].cellSize.y}, position{0, -Offset(index)};
    if (node->Size() == size && node->AnchoredPosition() == position) return;
    node->SetAnchors({0, 1}, {0, 1});
    node->SetPivot({0, 1});
    node->SetSize(size);
    node->SetAnchoredPosition(position);
}

void OptimizedChatScrollView::LateUpdate() {
    if (scrollRect && (scrollRect->IsDragging() || scrollRect->Velocity() != Vec2{})) m_stickToBottom = IsAtBottom();
    // A save of heights waits for the list to stand still, so that it never holds up a fling.
    if (const float scrolled = Scrolled(); scrolled != m_lastScrolled) {
        m_lastScrolled = scrolled;
        if (saveHeightsStep.IsRunning()) SaveMeasuredHeightsToHistory();
    }
    RefreshVisibleCells();
    UpdateBottomButtonVisibility();
}

void OptimizedChatScrollView::RefreshVisibleCells() {
    if (!content || m_items.empty()) return;
    EnsurePool();
    // Measure what comes into sight; keep the item at the top of the view in place while heights above it change.
    int first = 0, last = -1;
    for (int pass = 0; pass < 4; ++pass) {
        if (m_stickToBottom) SetScrolled(ContentHeight());
        const float top = Scrolled(), bottom = top + ViewHeight();
        first = FirstAt(top);
        const float shift = top - Offset(static_cast<size_t>(first));
        last = first;
        while (last + 1 < Count() && Offset(static_cast<size_t>(last + 1)) < bottom) ++last;
        bool changed = false;
        for (int index = first; index <= last; ++index) changed |= MeasureItem(static_cast<size_t>(index));
        if (!changed) break;
        if (!m_stickToBottom) SetScrolled(Offset(static_cast<size_t>(first)) + shift);
    }
    // Cells that left the view go back to the pool; the items in sight take free cells.
    for (const auto& cell : m_pool) {
        if (!cell->GetNode()->ActiveSelf()) continue;
        if (cell->CellIndex() < first || cell->CellIndex() > last || cell->CellIndex() >= Count()) {
            cell->Unbind();
            cell->GetNode()->SetActive(false);
        }
    }
    for (int index = first; index <= last; ++index) {
        ChatMessageCell* cell = CellAt(index);
        if (!cell) {
            const auto free =
                std::ranges::find_if(m_pool, [](const Ref<ChatMessageCell>& c) { return !c->GetNode()->ActiveSelf(); });
            if (free == m_pool.end()) break;
            cell = free->Get();
            cell->GetNode()->SetActive(true);
            auto& item = m_items[static_cast<size_t>(index)];
            Place(*cell, static_cast<size_t>(index));
            cell->Bind(this, index, item.data, item.data->isNewMessage);
            item.data->isNewMessage = false;
        }
        Place(*cell, static_cast<size_t>(index));
    }
}
