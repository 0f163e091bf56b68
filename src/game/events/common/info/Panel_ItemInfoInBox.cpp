#include "game/events/common/info/Panel_ItemInfoInBox.h"

#include <algorithm>

#include "engine/ui/layout/LayoutGroup.h"
#include "game/events/common/info/Panel_ItemSlot.h"
#include "game/events/common/nvUIEventCenter.h"

REGISTER_COMPONENT(Panel_ItemInfoInBox, zViewBehaviour);

void Panel_ItemInfoInBox::Describe(Schema<Panel_ItemInfoInBox>& schema) {
    schema.Field("rect_Bg", &Panel_ItemInfoInBox::rect_Bg)
        .Field("rect_PosRoot", &Panel_ItemInfoInBox::rect_PosRoot)
        .Field("gridLayout_ItemSlots", &Panel_ItemInfoInBox::gridLayout_ItemSlots)
        .Optional("rect_Arrow", &Panel_ItemInfoInBox::rect_Arrow)
        .Field("ArrowRatio", &Panel_ItemInfoInBox::ArrowRatio)
        .Field("IsKeepInScreen", &Panel_ItemInfoInBox::IsKeepInScreen)
        .Field("ScreenMargin", &Panel_ItemInfoInBox::ScreenMargin)
        .Field("ArrowEdge", &Panel_ItemInfoInBox::ArrowEdge)
        .Handler("OnClick_Background", &Panel_ItemInfoInBox::HidePanel)
        .Handler("OnClose", &Panel_ItemInfoInBox::OnClose)
        .Handler("OnBackKeyClicked", &Panel_ItemInfoInBox::OnClose);
}

namespace {
/// The top of the tree that the bubble hangs in: the whole screen.
const Node* RootOf(const Node& node) {
    const Node* root = &node;
    while (root->Parent()) root = root->Parent();
    return root;
}
}  // namespace

void Panel_ItemInfoInBox::SetBoxPanel(const std::vector<nvItemPtr>& items, Node* icon, Node* topParent,
                                      nvUIEBoxPanelDirection direction, float arrowRatio) {
    if (items.empty() || !icon) return;
    if (topParent) {
        rect_Bg->SetActive(true);
        rect_Bg->SetParent(topParent);
        GetNode()->SetParent(topParent);
    }
    ConfigureLayout(*icon, direction);
    PopulateSlots(items);
    float ratio = arrowRatio >= 0 ? arrowRatio : NextArrowRatio >= 0 ? NextArrowRatio : ArrowRatio;
    NextArrowRatio = -1;
    PlaceHorizontal(std::clamp(ratio, 0.f, 1.f), items.size() < 2 ? 1 : 2);
    show();
    rect_Bg->SetActive(true);
}

bool Panel_ItemInfoInBox::ShouldReverseLayout(const Node& icon) {
    const Rect screen = RootOf(icon)->CanvasBounds();
    const float y = icon.CanvasPosition().y - screen.y;
    return y <= screen.height * (1 - REVERSE_AREA_RATIO);
}

void Panel_ItemInfoInBox::ConfigureLayout(const Node& icon, nvUIEBoxPanelDirection direction) {
    const bool reverse = direction == nvUIEBoxPanelDirection::Reverse ||
                         (direction == nvUIEBoxPanelDirection::Auto && ShouldReverseLayout(icon));
    rect_PosRoot->SetScale(Vec2{1, reverse ? -1.f : 1.f});
    gridLayout_ItemSlots->SetAlign(reverse ? LayoutAlign::Bottom : LayoutAlign::Top);
    const float half = icon.Size().y * std::abs(icon.WorldScale().y) * 0.5f;
    const Vec2 at = icon.CanvasPosition() + Vec2{0, reverse ? half : -half};
    rect_PosRoot->SetCanvasPosition(at);
    m_isReverse = reverse;
}

void Panel_ItemInfoInBox::PopulateSlots(const std::vector<nvItemPtr>& items) {
    Node* grid = gridLayout_ItemSlots->GetNode();
    Node* prefab = grid->Child(0);
    for (const Ref<Node>& child : grid->ChildrenSnapshot()) child->SetActive(false);
    for (int n = 0; n < static_cast<int>(items.size()); ++n) {
        const Ref<Node> row = n < grid->ChildCount() ? grid->Child(n) : prefab->Clone(grid);
        row->SetActive(true);
        if (const auto slot = row->GetComponent<Panel_ItemSlot>()) slot->SetItem(items[n]);
        row->SetScale(Vec2{1, m_isReverse ? -1.f : 1.f});
    }
    gridLayout_ItemSlots->SetColumns(items.size() < 2 ? 1 : 2);
}

void Panel_ItemInfoInBox::PlaceHorizontal(float ratio, int columns) {
    Node* grid = gridLayout_ItemSlots->GetNode();
    int shown = 0;
    for (const Node* child : grid->Children()) shown += child->ActiveSelf();
    const int cols = std::max(1, std::min(shown, columns));
    const Insets& padding = gridLayout_ItemSlots->Padding();
    const float width = gridLayout_ItemSlots->CellSize().x * cols + padding.left + padding.right +
                        gridLayout_ItemSlots->Spacing().x * (cols - 1);
    float x = -ratio * width;
    if (IsKeepInScreen) {
        const Rect screen = RootOf(*GetNode())->CanvasBounds();
        const float p = rect_PosRoot->CanvasPosition().x;
        const float lo = screen.x + ScreenMargin - p;
        const float hi = screen.x + screen.width - ScreenMargin - p - width;
        x = lo > hi ? (lo + hi) / 2 : std::clamp(x, lo, hi);
    }
    grid->SetAnchoredPosition({x + width * grid->Pivot().x, grid->AnchoredPosition().y});
    if (!rect_Arrow) return;
    const float edge = std::min(ArrowEdge, width / 2);
    const float arrowX = x + edge > 0 ? x + edge : std::min(x + width - edge, 0.f);
    rect_Arrow->SetAnchoredPosition({arrowX, rect_Arrow->AnchoredPosition().y});
}

void Panel_ItemInfoInBox::OnClose() {
    if (const auto center = nvUIEventCenter::inst()) center->PlaySound("click");
    HidePanel();
}
