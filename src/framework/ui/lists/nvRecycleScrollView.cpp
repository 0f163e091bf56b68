#include "framework/ui/lists/nvRecycleScrollView.h"

#include "engine/animation/Ease.h"
#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/layout/LayoutGroup.h"

REGISTER_COMPONENT(nvRecycleScrollView, Component);
REGISTER_COMPONENT(nvVerticalnvRecycleScrollView, nvRecycleScrollView);
REGISTER_COMPONENT(nvHorizontalnvRecycleScrollView, nvRecycleScrollView);
REGISTER_COMPONENT(nvVerticalGridnvRecycleScrollView, nvVerticalnvRecycleScrollView);
REGISTER_COMPONENT(nvHorizontalGridnvRecycleScrollView, nvHorizontalnvRecycleScrollView);

namespace {

float Eased(SnapEasing easing, float u) {
    switch (easing) {
        case SnapEasing::InOutCubic: return nvRecycleScrollView::EaseInOutCubic(u);
        case SnapEasing::InOutQuad: return nvRecycleScrollView::EaseInOutQuad(u);
        case SnapEasing::InOutQuart: return nvRecycleScrollView::EaseInOutQuart(u);
        case SnapEasing::InOutCirc: return nvRecycleScrollView::EaseInOutCirc(u);
        case SnapEasing::None: break;
    }
    return u;
}

}  // namespace

void nvRecycleScrollView::Describe(Schema<nvRecycleScrollView>& schema) {
    schema.Field("cellPrefab", &nvRecycleScrollView::cellPrefab)
        .Field("cellPoolSize", &nvRecycleScrollView::cellPoolSize)
        .Field("spacing", &nvRecycleScrollView::spacing)
        .Field("padding", &nvRecycleScrollView::padding)
        .Field("extendVisibleRange", &nvRecycleScrollView::extendVisibleRange)
        .Field("snapEasing", &nvRecycleScrollView::snapEasing,
               {"None", "InOutCubic", "InOutQuad", "InOutQuart", "InOutCirc"});
}

void nvVerticalGridnvRecycleScrollView::Describe(Schema<nvVerticalGridnvRecycleScrollView>& schema) {
    schema.Field("columeCount", &nvVerticalGridnvRecycleScrollView::columeCount);
}

void nvHorizontalGridnvRecycleScrollView::Describe(Schema<nvHorizontalGridnvRecycleScrollView>& schema) {
    schema.Field("rowCount", &nvHorizontalGridnvRecycleScrollView::rowCount);
}

float nvRecycleScrollView::EaseInOutCubic(float u) {
    return Evaluate(Ease::InOutCubic, u);
}
float nvRecycleScrollView::EaseInOutQuad(float u) {
    return Evaluate(Ease::InOutQuad, u);
}
float nvRecycleScrollView::EaseInOutQuart(float u) {
    return Evaluate(Ease::InOutQuart, u);
}
float nvRecycleScrollView::EaseInOutCirc(float u) {
    return Evaluate(Ease::InOutCirc, u);
}

void nvRecycleScrollView::Initialize() {
    if (IsInitialized()) return;
    scrollRect = GetComponent<ScrollView>();
    scrollRect->OnValueChanged.Subscribe(this, [this](Vec2) { OnValueChanged(); });
    cellPrefab->SetActive(false);
    for (int i = 0; i < cellPoolSize; ++i) cellPool.push_back(MakeCell());
}

void nvRecycleScrollView::Add(nvRecycleCellData data) {
    Initialize();
    data.index = static_cast<int>(dataList.size());
    dataList.push_back(std::make_shared<nvRecycleCellData>(std::move(data)));
}

void nvRecycleScrollView::Remove(int index) {
    Initialize();
    if (index < 0 || index >= std::ssize(dataList)) return;
    const float length = RowLength(index) + spacing[m_axis];
    RecycleAll();
    dataList.erase(dataList.begin() + index);
    for (int place = index; place < std::ssize(dataList); ++place) dataList[place]->index = place;
    if (m_shape == Shape::List) Content().SetAnchoredPosition(Content().AnchoredPosition() - PositionAt(length));
    Refresh();
}

void nvRecycleScrollView::Clear() {
    Initialize();
    scrollRect->StopMovement();
    Content().SetAnchoredPosition({});
    RecycleAll();
    dataList.clear();
    Refresh();
}

void nvRecycleScrollView::Refresh() {
    Initialize();
    if (ViewLength() == 0) {
        StartRoutine(RefreshAtEndOfFrame());
    } else {
        DoRefresh();
    }
}

Routine nvRecycleScrollView::RefreshAtEndOfFrame() {
    co_await EndOfFrame();
    DoRefresh();
}

void nvRecycleScrollView::DoRefresh() {
    RecycleAll();
    m_rowCount = static_cast<int>(dataList.size());
    m_lineStarts.clear();
    m_longestRow = 0;
    float offset = padding.x;
    for (int row = 0; row < m_rowCount; ++row) {
        m_longestRow = std::max(m_longestRow, RowLength(row));
        if (row % PerLine() != 0) continue;
        m_lineStarts.push_back(offset);
        offset += RowLength(row) + spacing[m_axis];
    }

    Vec2 size = Content().Size();
    size[m_axis] = offset + padding.y;
    Content().SetSize(size);
    OnValueChanged();
    if (onRefresh) onRefresh();
}

void nvRecycleScrollView::UpdateVisible() {
    for (const Shown& shown : std::vector(cellList.rbegin(), cellList.rend())) {
        if (shown.cell && shown.cell->ActiveSelf()) shown.cell->OnUpdate();
    }
}

nvRecycleCell* nvRecycleScrollView::CellAt(int index) const {
    const auto found = std::ranges::find(cellList, index, &Shown::row);
    return found == cellList.end() ? nullptr : found->cell.Get();
}

void nvRecycleScrollView::SetAnchoredPosition(Vec2 pos) {
    Initialize();
    Content().SetAnchoredPosition(pos);
    OnValueChanged();
}

void nvRecycleScrollView::OnValueChanged() {
    // With fewer rows than were laid out, a new layout is on its way.
    if (m_rowCount == 0 || m_rowCount > std::ssize(dataList)) return;
    const float margin = m_axis == 1 && m_shape == Shape::Grid ? 0 : extendVisibleRange;
    ShowRowsBetween(Scrolled() - margin, Scrolled() + ViewLength() + margin);
    if (!dataList.empty()) RefreshEdgeFlags();
}

void nvRecycleScrollView::ShowRowsBetween(float from, float to) {
    const int perLine = PerLine();
    const auto inSight = [&](int row) {
        if (row >= m_rowCount || row / perLine >= std::ssize(m_lineStarts)) return false;
        const float start = m_lineStarts[row / perLine];
        return start + RowLength(row) >= from && start <= to;
    };
    for (size_t i = cellList.size(); i-- > 0;) {
        if (inSight(cellList[i].row)) continue;
        const Shown leaving = cellList[i];
        cellList.erase(cellList.begin() + static_cast<std::ptrdiff_t>(i));
        RecycleCell(leaving);
    }

    const auto firstLine = std::ranges::lower_bound(m_lineStarts, from - m_longestRow) - m_lineStarts.begin();
    const auto endLine = std::ranges::upper_bound(m_lineStarts, to) - m_lineStarts.begin();
    bool entered = false;
    for (int row = static_cast<int>(firstLine) * perLine; row < endLine * perLine; ++row) {
        if (!inSight(row) || CellAt(row)) continue;
        SetupCell(row);
        entered = true;
    }
    if (!entered) return;
    std::ranges::sort(cellList, {}, &Shown::row);
    for (const Shown& shown : cellList) shown.cell->GetNode()->SetAsLastSibling();
}

void nvRecycleScrollView::RefreshEdgeFlags() {
    const float before = Scrolled(), hidden = Content().Size()[m_axis] - ViewLength();
    if (hidden <= 0) return SetEdgeFlags(true, true);
    if (m_axis == 1 && m_shape == Shape::List) return SetEdgeFlags(before <= 0.001f, hidden - before <= 0.001f);

    // The other kinds count as at an end while the row at that end is in sight.
    const float margin = m_axis == 1 ? extendVisibleRange : 0;
    SetEdgeFlags(before + margin <= RowLength(0), hidden - before + margin <= dataList.back()->cellSize[m_axis]);
}

Ref<nvRecycleCell> nvRecycleScrollView::MakeCell() {
    return Instantiate(cellPrefab, &Content());
}

void nvRecycleScrollView::SetupCell(int row) {
    if (cellPool.empty()) cellPool.push_back(MakeCell());
    const Ref<nvRecycleCell> cell = cellPool.front();
    cellPool.erase(cellPool.begin());
    cellList.push_back({row, cell});

    const int across = 1 - m_axis;
    Vec2 position;
    position[m_axis] = m_lineStarts[row / PerLine()];
    position[across] = (dataList[row]->cellSize[across] + spacing[across]) * static_cast<float>(row % PerLine());

    cell->SetActive(true);
    cell->SetCellData(dataList[row]);
    const Vec2 own = cell->GetNode()->AnchoredPosition();
    const Vec2 placed{std::exchange(cell->CustomX, false) ? own.x : position.x,
                      std::exchange(cell->CustomY, false) ? own.y : -position.y};
    // A grid read from right to left fills each line from the right: the cell hangs from the top right, as far
    // from the right as it would stand from the left.
    if (m_axis == 1 && PerLine() > 1 && LayoutGroup::IsRightToLeft()) {
        Node& node = *cell->GetNode();
        node.SetAnchors({1, 1}, {1, 1});
        node.SetPivot({1, node.Pivot().y});
        node.SetAnchoredPosition({-placed.x, placed.y});
    } else {
        cell->GetNode()->SetAnchoredPosition(placed);
    }
    cell->onSelected.Subscribe(this, &nvRecycleScrollView::OnCellSelected);
}

void nvRecycleScrollView::RecycleCell(const Shown& shown) {
    if (!shown.cell) return;
    cellPool.push_back(shown.cell);
    shown.cell->onSelected.Unsubscribe(this);
    shown.cell->SetActive(false);
}

void nvRecycleScrollView::RecycleAll() {
    m_rowCount = 0;
    for (const Shown& shown : std::exchange(cellList, {})) RecycleCell(shown);
}

void nvRecycleScrollView::Snap(int index, float duration) {
    if (!IsInitialized() || index >= std::ssize(dataList) || !ActiveInHierarchy()) return;
    const float hidden = Content().Size()[m_axis] - ViewLength();
    if (hidden < 0) return;
    const float target = std::min(hidden, padding.x + LengthOfLines(index / PerLine()));
    if (target == Scrolled()) return;
    StopSnapping();
    snappingProcesser = StartRoutine(Glide(PositionAt(target), duration));
}

Routine nvRecycleScrollView::Glide(Vec2 target, float duration) {
    scrollRect->StopMovement();
    const Vec2 start = Content().AnchoredPosition();
    for (float u = 0;; co_await NextFrame()) {
        u = duration > 0 ? std::min(u + Time::Delta() / duration, 1.f) : 1;
        SetAnchoredPosition(Lerp(start, target, Eased(snapEasing, u)));
        if (u == 1) break;
    }
}

void nvRecycleScrollView::OnRectChanged() {
    if (scrollRect) onRectTransformUpdate.Raise();
}

float nvRecycleScrollView::LengthOfLines(int lines) const {
    float length = 0;
    for (int line = 0; line < lines && line * PerLine() < std::ssize(dataList); ++line) {
        length += RowLength(line * PerLine()) + spacing[m_axis];
    }
    return length;
}

Node& nvRecycleScrollView::Content() const {
    return *Ref(scrollRect->Content());
}

float nvRecycleScrollView::ViewLength() const {
    return scrollRect->Viewport()->Size()[m_axis];
}

float nvRecycleScrollView::Scrolled() const {
    return m_axis == 1 ? Content().AnchoredPosition().y : -Content().AnchoredPosition().x;
}
