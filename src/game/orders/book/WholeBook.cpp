#include "game/orders/book/WholeBook.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <utility>

#include "engine/core/Format.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/popups/ReadyAhead.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/orders/book/BookTab.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/Table.h"
#include "game/tables/items/BookTables.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(WholeBook, GamePopup);

// ---- The layout of a tab

void CBookTab::AddChain(const std::string& chain, int levels, bool numbered, const Metrics& metrics) {
    const int columns = std::max(metrics.columns, 1);
    int sum = static_cast<int>(m_listBookItem.size());
    for (int i = 0; i < columns; ++i) {
        CBookItem2& title = m_listBookItem.emplace_back();
        title.Type = i == 0 ? CBookItem2::Kind::Title : CBookItem2::Kind::Filler;
        title.Index = sum + i;
        title.Name = chain;
        title.Size = {metrics.cell.x, 75};
    }
    sum += columns;

    const int lines = (levels + columns - 1) / columns;
    const bool arrows = numbered && BookCell::HasArrows(chain);
    // A chain shorter than a line stands in the middle.
    const bool centred = levels < columns;
    float x = metrics.contentWidth * 0.5f - (metrics.cell.x + metrics.spacing) * levels * 0.5f;
    for (int i = 1; i <= columns * lines; ++i) {
        CBookItem2& item = m_listBookItem.emplace_back();
        item.Index = sum + i - 1;
        item.IsLevel = numbered && levels > 1;
        // A chain of one level has no number over its picture, and its line is shorter by that; a person's cell has
        // the height that the tab gives it.
        item.Size = {metrics.cell.x, metrics.cell.y - (numbered && !item.IsLevel ? 15 : 0)};
        if (i > levels) continue;
        item.Type = CBookItem2::Kind::Level;
        item.Name = chain;
        item.Level = i;
        item.Item = PieceId(chain, i);
        item.IsArrow = arrows && i < levels && i % columns != 0;
        if (centred) {
            item.PosX = x;
            x += metrics.cell.x + metrics.spacing;
        }
    }
}

void CBookTab::checkReward() {
    const int writes = Player::MergeFlagWrites();
    if (Player::inst() && writes == m_readAtWrites) return;
    m_readAtWrites = Player::inst() ? writes : -1;
    m_listRewardCache.clear();
    for (CBookItem2& item : m_listBookItem) {
        if (item.Type != CBookItem2::Kind::Level) continue;
        item.Known = Discovery::Of(item.Name, item.Level);
        if (item.Known.IsRewardWaiting()) m_listRewardCache[item.Index] = item.Item;
    }
}

// ---- What both whole books share

namespace {

/// The work done ahead in one frame.
constexpr std::chrono::microseconds kAheadSlice{300};
/// How often the hidden books look whether more has been found since they were made ready.
constexpr float kAheadCheckSeconds = 2;
/// What a count, a share or a price is written with.
constexpr std::string_view kFigures = "0123456789/%.,";

}  // namespace

Routine WholeBook::PrepareAhead(float delay) {
    std::vector<Ref<WholeBook>> books;
    // The pages that the books open at are filled while the game loads, and the glyphs of the texts that the books
    // hold are drawn: the first glyph drawn of a typeface opens it, which takes milliseconds.
    for (const char* name : {"Book", "Book2"}) {
        if (const Ref<WholeBook> book = Main::GetUI<WholeBook>(name)) {
            book->RefreshAhead();
            PrepareGlyphs(*book->GetNode());
            books.push_back(book);
        }
    }
    co_await Seconds(delay);
    auto start = std::chrono::steady_clock::now();
    const auto spent = [&start] { return std::chrono::steady_clock::now() - start >= kAheadSlice; };
    const auto nextSlice = [&start] { start = std::chrono::steady_clock::now(); };
    for (const Ref<WholeBook>& book : books) {
        if (!book) continue;
        // Texts that the book writes as it opens, each for a moment into the label that shows it or that the cells
        // copy: the window's title for each tab, each chain's as it shows once one of its pieces is found, and every
        // figure in the labels that show one, such as a level's number and the count of finds.
        std::vector<std::pair<Label*, std::string>> texts;
        for (const Ref<Label>& label : book->GetNode()->GetComponentsInChildren<Label>(Inactive::Include)) {
            if (std::ranges::any_of(label->Text(), [](char c) { return c >= '0' && c <= '9'; }))
                texts.emplace_back(label.Get(), kFigures);
        }
        for (const Node* tab : book->TabList->GetNode()->Children()) {
            texts.emplace_back(book->TitleText.Get(), TitleFor(tab->Name()));
            for (const std::string& chain : ChainsOf(tab->Name()))
                texts.emplace_back(book->TitleTemplate(), BookCell::FoundTitleOf(chain));
        }
        texts.emplace_back(book->TitleTemplate(), BookCell::TitleOf({}));
        std::ranges::sort(texts);
        texts.erase(std::ranges::unique(texts).begin(), texts.end());
        // Held so, rather than by their addresses, as the frames that follow may destroy a label.
        std::vector<std::pair<Ref<Label>, std::string>> held;
        for (auto& [label, text] : texts) held.emplace_back(label, std::move(text));
        for (const auto& [label, text] : held) {
            for (bool done = false; book && label && !done;) {
                done = label->PrepareGlyphsOf(text, start + kAheadSlice);
                if (done && !spent()) continue;
                co_await NextFrame();
                nextSlice();
            }
            if (!book) break;
        }
    }
    // From then on, a hidden book that more finds have changed since it was last made ready has what it shows as it
    // opens brought up to date, laid out and its meshes built, a step a frame, which its first frames would otherwise
    // do: its opening then changes only what has changed since.
    std::vector<int> readyFor(books.size(), -1);
    for (;; co_await Seconds(kAheadCheckSeconds)) {
        const Ref<Player> player = Player::inst();
        if (!player) continue;
        const int found = player->GetBookFindItemNum();
        for (size_t i = 0; i < books.size(); ++i) {
            const Ref<WholeBook>& book = books[i];
            if (!book || book->isVisible() || readyFor[i] == found) continue;
            readyFor[i] = found;
            book->RefreshAhead();
            co_await NextFrame();
            if (!book || book->isVisible()) continue;
            std::vector<Ref<Node>> parts;
            for (Node* part : book->ShownOnOpening()) parts.emplace_back(part);
            co_await ReadyAhead::LayOutAndBuild(book, std::move(parts), kAheadSlice);
        }
    }
}

std::vector<Node*> WholeBook::ShownOnOpening() const {
    return {GetNode()};
}

void WholeBook::Describe(Schema<WholeBook>& schema) {
    schema.Field("TabList", &WholeBook::TabList)
        .Field("TitleText", &WholeBook::TitleText)
        .Field("GaugeText", &WholeBook::GaugeText)
        .Field("GaugeBar", &WholeBook::GaugeBar)
        .Field("Money", &WholeBook::Money)
        .Handler("OnToggleSelectTab", &WholeBook::OnToggleSelectTab);
}

std::vector<std::string> WholeBook::ChainsOf(const std::string& tab) {
    std::vector<std::string> chains;
    for (const auto& [chain, book] : *GameDataManager::inst()->BookManager)
        if (book.IsBook && book.Category == tab) chains.push_back(chain);
    return chains;
}

void WholeBook::OnClose() {
    GameSnd::Play("click");
    Close();
    // A town not built yet marks its book button as it first shows.
    if (!Main::IsUIBuilt("Lobby")) return;
    if (const Ref<uiLobby> lobby = Main::LobbyUI()) lobby->CheckBookNew();
}

void WholeBook::SelectTab(const std::string& tab) {
    TitleText->SetText(TitleFor(tab));
}

std::string WholeBook::TitleFor(const std::string& tab) {
    return Format(nvLangMng::GetText("TEXT_ASIDE"), nvLangMng::GetText("BOOK_ALL"),
                  nvLangMng::GetText("BOOK_TAB_" + tab));
}

void WholeBook::CheckNewRewardTab(const std::string& tab) {
    // The town tells once it is built. Before, as when the book is opened on the board the player started on, the
    // book reads the same from the tables and the flags rather than build all of the town's screen for a mark.
    if (Main::IsUIBuilt("Lobby")) {
        const Ref<uiLobby> lobby = Main::LobbyUI();
        ShowRewardMark(tab, lobby && lobby->IsCheckNewCollectionReward(tab));
        return;
    }
    bool waits = false;
    if (nvRivetMng::inst()->GetObjectArray("book_tab").Has(tab)) {
        for (const std::string& chain : ChainsOf(tab)) {
            const int most = GameDataManager::inst()->BookManager->GetBook(chain)->xMaxLv.AsInt();
            for (int level = 1; level <= most && !waits; ++level) waits = Discovery::Of(chain, level).IsRewardWaiting();
            if (waits) break;
        }
    }
    ShowRewardMark(tab, waits);
}

void WholeBook::RefreshProgressAhead() {
    // The marks of rewards that wait are the town's to tell: a book does not build the town for them.
    if (Main::IsUIBuilt("Lobby")) RefreshProgress();
}

void WholeBook::RefreshProgress() {
    CBookManager& books = *GameDataManager::inst()->BookManager;
    const Ref<Player> player = Player::inst();
    // The finds of every tab are counted in one pass over the chains, rather than one a tab and one for the whole.
    const std::map<std::string, int, std::less<>> foundByTab = player->GetBookFindItemNumsByTab();
    int foundInAll = 0;
    for (const auto& [tab, found] : foundByTab) foundInAll += found;
    const auto foundIn = [&](const std::string& tab) {
        if (tab.empty()) return foundInAll;
        const auto found = foundByTab.find(tab);
        return found == foundByTab.end() ? 0 : found->second;
    };
    const std::vector<Ref<Node>> tabs = TabList->GetNode()->ChildrenSnapshot();
    for (auto tab = tabs.rbegin(); tab != tabs.rend(); ++tab) {
        const std::string& name = (*tab)->Name();
        CheckNewRewardTab(name);
        if (const Ref<nvGauge> gauge = (*tab)->GetComponentInChildren<nvGauge>(Inactive::Include)) {
            gauge->GaugeMax = static_cast<float>(std::max(books.GetTabItemNum(name), 1));
            gauge->SetGauge(static_cast<float>(foundIn(name)), true);
        }
    }
    GaugeBar->GaugeMax = static_cast<float>(std::max(books.GetTotalItemNum(), 1));
    GaugeBar->SetGauge(static_cast<float>(foundInAll), true);
    GaugeText->SetText(nvInteger::ToPercent(ToText(GaugeBar->GetPercent(), "0.#")));
}

void WholeBook::ShowRewardMark(const std::string& tab, bool show) {
    for (Node* child : TabList->GetNode()->Children()) {
        if (child->Name() != tab) continue;
        if (const Ref<Node> mark = child->FindDeep("new")) mark->SetActive(show);
    }
}

std::string WholeBook::ChosenTab() const {
    for (const Ref<Toggle>& toggle : TabList->Toggles())
        if (toggle->IsOn()) return toggle->GetNode()->Name();
    return {};
}

void WholeBook::OnToggleSelectTab() {
    for (const Ref<Toggle>& toggle : TabList->Toggles()) {
        if (!toggle->IsOn()) continue;
        SelectTab(toggle->GetNode()->Name());
        break;
    }
    GameSnd::Play("click");
}
