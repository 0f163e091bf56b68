#include "game/orders/book/uiAllCollection.h"

#include <cmath>

#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/lists/nvRecycleScrollView.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/orders/book/mgCollection.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/Table.h"

REGISTER_COMPONENT(uiAllCollection, WholeBook);
REGISTER_COMPONENT(uiCollectionTab, Component);
REGISTER_COMPONENT(mgCollectionPart, Component);
REGISTER_COMPONENT(NewRedPoint, Component);

namespace {

constexpr float kAutoScrollDelay = 0.2f;

}  // namespace

void uiAllCollection::Open() {
    if (isVisible()) return;
    show();
    Breadcrumb("Open");
    RefreshProgress();
}

void uiAllCollection::RefreshAhead() {
    const Ref<uiCollectionTab> page = OpeningPage();
    if (!page || isVisible()) return;
    RefreshProgressAhead();
    // The page's toggle shows it as the book opens.
    page->GetNode()->SetActive(true);
    page->RefreshHidden();
}

std::vector<Node*> uiAllCollection::ShownOnOpening() const {
    std::vector<Node*> parts = WholeBook::ShownOnOpening();
    if (const Ref<uiCollectionTab> page = OpeningPage()) parts.push_back(page->GetNode());
    return parts;
}

Label* uiAllCollection::TitleTemplate() const {
    const Ref<uiCollectionTab> page = FirstPage();
    const Ref<mgCollectionPart> part = page ? page->Template() : nullptr;
    return part ? part->Title() : nullptr;
}

Ref<uiCollectionTab> uiAllCollection::FirstPage() const {
    for (const Ref<uiCollectionTab>& page : GetNode()->GetComponentsInChildren<uiCollectionTab>(Inactive::Include)) {
        if (page->GetNode()->Name() == "item") return page;
    }
    return nullptr;
}

Ref<uiCollectionTab> uiAllCollection::OpeningPage() const {
    const std::string tab = ChosenTab();
    if (tab.empty()) return FirstPage();
    for (const Ref<uiCollectionTab>& page : GetNode()->GetComponentsInChildren<uiCollectionTab>(Inactive::Include)) {
        if (page->GetNode()->Name() == tab) return page;
    }
    return nullptr;
}

// ---- A page

void uiCollectionTab::Describe(Schema<uiCollectionTab>& schema) {
    schema.Field("Scroll", &uiCollectionTab::Scroll)
        .Field("List", &uiCollectionTab::List)
        .Field("ContentList", &uiCollectionTab::ContentList);
}

void uiCollectionTab::OnEnable() {
    if (!Player::inst()) return;
    if (!Fill()) {
        // What was found or taken while the page was away shows in the blocks in sight; the others catch up as they
        // come.
        List->UpdateVisible();
    }
    m_bPointerDown = false;
    Tween::DelayedCall(this, kAutoScrollDelay, [this] { OnAutoScroll(); });
}

void uiCollectionTab::RefreshHidden() {
    if (Player::inst() && !Fill()) List->UpdateVisible();
}

bool uiCollectionTab::Fill() {
    const std::string& tab = GetNode()->Name();
    std::vector<std::string> chains = WholeBook::ChainsOf(tab);
    if (chains == m_chains) return false;
    // Each block is as tall as its chain's lines of levels make it, so that the list knows where each begins without
    // building any but those in sight.
    m_chains = std::move(chains);
    m_levels.clear();
    const Ref<mgCollectionPart> part = List->cellPrefab.As<mgCollectionPart>();
    List->Clear();
    for (const std::string& chain : m_chains) {
        m_levels.push_back(mgCollectionPart::LevelsOf(chain));
        List->Add({0, part->HeightFor(m_levels.back()), std::pair(tab, chain)});
    }
    List->Refresh();
    return true;
}

Ref<mgCollectionPart> uiCollectionTab::Template() const {
    return List->cellPrefab.As<mgCollectionPart>();
}

float uiCollectionTab::PartTop(int index) const {
    float top = List->padding.x;
    const float spacing = List->spacing.y;
    for (int i = 0; i < index && i < std::ssize(List->dataList); ++i) top += List->dataList[i]->cellSize.y + spacing;
    return top;
}

std::optional<std::pair<int, int>> uiCollectionTab::FirstReward() const {
    for (int i = 0; i < std::ssize(m_chains); ++i) {
        for (int level = 1; level <= m_levels[i]; ++level) {
            if (Discovery::Of(m_chains[i], level).IsRewardWaiting()) return std::pair(i, level);
        }
    }
    return std::nullopt;
}

void uiCollectionTab::OnAutoScroll() {
    const std::optional<std::pair<int, int>> reward = FirstReward();
    if (!reward) return;
    const float contentHeight = ContentList->Size().y, pageHeight = Scroll->GetNode()->Size().y;
    if (contentHeight < 1 || contentHeight <= pageHeight) return;
    // Where the reward's mark stands in the list: found on the block when it is in sight, or else where the
    // block's layout will put it, as it stands on a level of any block in sight.
    const auto [index, level] = *reward;
    std::optional<float> local;
    const auto parts = ContentList->GetComponentsInChildren<mgCollectionPart>();
    for (const Ref<mgCollectionPart>& part : parts) {
        if (part->Chain() != m_chains[index]) continue;
        if (const Ref<NewRedPoint> mark = part->GetNode()->GetComponentInChildren<NewRedPoint>())
            local = ContentList->WorldToLocal(mark->GetNode()->Position()).y;
    }
    if (!local) {
        for (const Ref<mgCollectionPart>& part : parts) {
            const Ref<Node> cell = part->LevelCell(1);
            const Ref<Node> button = cell ? cell->FindDeep("reward") : nullptr;
            if (!button) continue;
            const float below =
                ContentList->WorldToLocal(cell->Position()).y - ContentList->WorldToLocal(button->Position()).y;
            local = -PartTop(index) - part->LevelTop(level) - cell->Size().y * 0.5f - below;
            break;
        }
    }
    if (!local) return;
    const float target = Clamp((*local + pageHeight * 0.5f) / (contentHeight - pageHeight) + 1, 0.f, 1.f);
    if (std::isnan(target)) return;
    if (!std::exchange(m_bStartScroll, true)) return Scroll->SetVerticalNormalizedPosition(target);
    m_glide.Kill();
    const float from = Scroll->NormalizedPosition().y;
    m_glide = Tween::Value(this, from, target, Clamp(std::abs(target - from), 0.15f, 0.6f), [this](float value) {
                  Scroll->SetVerticalNormalizedPosition(value);
              }).SetEase(Ease::OutQuad);
}

void uiCollectionTab::OnPointerDown(const PointerEvent&) {
    if (std::exchange(m_bPointerDown, true)) return;
    m_glide.Kill();
    Scroll->StopMovement();
}

// ---- A chain on a page

void mgCollectionPart::Describe(Schema<mgCollectionPart>& schema) {
    schema.Field("CollectionList", &mgCollectionPart::CollectionList)
        .Field("prefabCollection", &mgCollectionPart::prefabCollection)
        .Field("NameText", &mgCollectionPart::NameText);
}

int mgCollectionPart::LevelsOf(const std::string& chain) {
    const Ref<uiMerge> board = Main::MergeUI();
    const int most = board ? board->GetMaxLevel(chain) : 0;
    int levels = 0;
    for (int level = 1; level <= most; ++level) levels += Main::GetSprite(PieceId(chain, level), true) ? 1 : 0;
    return levels;
}

float mgCollectionPart::HeightFor(int levels) const {
    const Node& node = *GetNode();
    const auto* column = node.GetComponent<Column>().Get();
    const auto* grid = CollectionList->GetComponent<Grid>().Get();
    const int columns = std::max(grid->Columns(), 1), lines = (levels + columns - 1) / columns;
    float height = column->Padding().top + column->Padding().bottom;
    int members = 0;
    for (const Node* child : node.Children()) {
        if (!child->ActiveSelf()) continue;
        ++members;
        height += child == CollectionList.Get() ? 0 : child->Size().y;
    }
    height += column->Spacing() * static_cast<float>(std::max(members - 1, 0));
    height += grid->Padding().top + grid->Padding().bottom;
    if (lines > 0)
        height += grid->CellSize().y * static_cast<float>(lines) + grid->Spacing().y * static_cast<float>(lines - 1);
    return height;
}

float mgCollectionPart::LevelTop(int level) const {
    const auto* column = GetNode()->GetComponent<Column>().Get();
    const auto* grid = CollectionList->GetComponent<Grid>().Get();
    float top = column->Padding().top;
    for (const Node* child : GetNode()->Children()) {
        if (child == CollectionList.Get()) break;
        if (child->ActiveSelf()) top += child->Size().y + column->Spacing();
    }
    const int line = (level - 1) / std::max(grid->Columns(), 1);
    return top + grid->Padding().top + (grid->CellSize().y + grid->Spacing().y) * static_cast<float>(line);
}

Ref<Node> mgCollectionPart::LevelCell(int level) const {
    return level >= 1 && level <= CollectionList->ChildCount() ? CollectionList->Child(level - 1) : nullptr;
}

void mgCollectionPart::OnUpdate() {
    const auto* shown = CellData() ? std::any_cast<std::pair<std::string, std::string>>(&CellData()->data) : nullptr;
    if (shown) Set(shown->first, shown->second);
}

void mgCollectionPart::Set(const std::string& tab, const std::string& chain) {
    const Ref<Player> player = Player::inst();
    // A level found or made shows so, and a reward taken in the other book leaves this one too.
    const std::array<uint32_t, 3> flags{player->GetMergeFlag("find", chain), player->GetMergeFlag("make", chain),
                                        player->GetMergeFlag("reward", chain)};
    NameText->SetText(BookCell::TitleOf(chain));
    if (m_sChain == chain && flags == m_flags) {
        // Nothing new was found, made or taken in the chain, but its pieces on the board may have come or gone since.
        for (int level = 1; level <= m_nMaxLevel && level <= CollectionList->ChildCount(); ++level) {
            const Ref<Node> cell = CollectionList->Child(level - 1);
            if (cell->ActiveSelf()) cell->GetComponent<mgCollection>()->NumBadge_Refresh();
        }
        return;
    }
    if (m_sChain != chain) {
        m_sChain = chain;
        nvTransform::AllHideChilds(CollectionList);
        const Ref<uiMerge> board = Main::MergeUI();
        m_nMaxLevel = board ? board->GetMaxLevel(chain) : 0;
        for (int level = 1; level <= m_nMaxLevel; ++level) {
            const SpritePtr picture = Main::GetSprite(PieceId(chain, level), true);
            if (!picture) continue;
            while (CollectionList->ChildCount() < level) prefabCollection->Clone(CollectionList);
            const Ref<Node> cell = CollectionList->Child(level - 1);
            cell->SetActive(true);
            cell->GetComponent<mgCollection>()->SetSprite(picture);
        }
    }
    // An arrow between neighbours in a line, as in the chain screen and the newer book: none after a line's last.
    constexpr int kLevelsPerLine = 4;
    const bool arrows = BookCell::HasArrows(chain);
    for (int level = 1; level <= m_nMaxLevel && level <= CollectionList->ChildCount(); ++level) {
        const Ref<Node> cell = CollectionList->Child(level - 1);
        if (!cell->ActiveSelf()) continue;
        cell->GetComponent<mgCollection>()->Set(tab, chain, level, nullptr, false, Discovery::Of(chain, level),
                                                arrows && level < m_nMaxLevel && level % kLevelsPerLine != 0, false);
    }
    nvLangMng::UpdateText(CollectionList);
    m_flags = flags;
}
