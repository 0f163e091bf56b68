#include "game/events/townbingo/uie_TownBingo_RewardList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/text/nvInteger.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/nvUIEventSlotItem.h"

REGISTER_COMPONENT(uie_TownBingo_RewardList, GamePopup);

namespace {

std::string Text(const std::string& key) {
    return nvLangMng::GetText(key, "");
}

std::vector<nvItemPtr> Shown(const std::vector<nvItemPtr>& items) {
    if (items.empty()) return {};
    const auto center = nvUIEventCenter::inst();
    return center ? center->FilterEventItems(items, true) : items;
}

void SetText(Node* row, const char* name, const std::string& text) {
    if (const Ref<Node> child = row->FindDeep(name))
        if (const auto label = child->GetComponent<Label>()) label->SetText(text);
}

/// The n-th child of a list, a copy of its first when there are fewer; none for an empty list.
Node* ChildOrCopy(Node* list, int n) {
    if (!list || list->ChildCount() == 0) return nullptr;
    while (list->ChildCount() <= n) list->Child(0)->Clone(list);
    return list->Child(n).Get();
}

void HideFrom(Node* list, int from) {
    if (!list) return;
    for (int i = std::max(from, 0); i < list->ChildCount(); ++i) list->Child(i)->SetActive(false);
}

}  // namespace

void uie_TownBingo_RewardList::Describe(Schema<uie_TownBingo_RewardList>& schema) {
    schema.Field("RowGroup", &uie_TownBingo_RewardList::RowGroup)
        .Field("Scroll", &uie_TownBingo_RewardList::Scroll)
        .Field("ExtraIcon", &uie_TownBingo_RewardList::ExtraIcon)
        .Handler("OnClickClose", &uie_TownBingo_RewardList::OnClickClose)
        .Handler("OnBackKeyClicked", &uie_TownBingo_RewardList::OnClickClose);
}

std::string uie_TownBingo_RewardList::FormatPercent(double p) {
    if (!(p > 0)) return nvInteger::ToPercent("0");
    if (p < 0.0001) return "<" + nvInteger::ToPercent("0.0001");
    const int digits = p >= 10 ? 0 : std::min(4, 1 - static_cast<int>(std::floor(std::log10(p))));
    const double scale = std::pow(10.0, digits);
    // Halves go to the even neighbour; the scaled value is brought to a whole number first, so 2.25 is 22.5 exactly.
    const double scaled = std::round(p * scale * 1e6) / 1e6;
    double whole = std::floor(scaled);
    const double rest = scaled - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    std::string text = fmt::format("{:.{}f}", whole / scale, digits);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return nvInteger::ToPercent(text);
}

void uie_TownBingo_RewardList::Open(uie_TownBingo_Main* main, bool focusExtra) {
    m_main = main;
    GetNode()->SetActive(false);
    show();
    Breadcrumb("open");
    m_nRow = 0;
    Node* oddsRow = nullptr;
    const uie_TownBingo_Data* data = main ? main->Data() : nullptr;
    if (data) {
        const int passed = main->PassedStage();
        const uie_TownBingo_Board* board = main->Board();
        for (const CBingoStage& stage : data->Stages) {
            const bool done = passed >= stage.No;
            Node* row = setRow(Format(Text("NVEVENT_TOWNBINGO_STAGE_NAME_FMT"), stage.No),
                               Format(Text("NVEVENT_TOWNBINGO_BOARD_FMT"), stage.Size, stage.Kind, stage.Lines), "",
                               stage.LineRewards, stage.Reward, done);
            if (!row) break;
            setPatterns(row->FindDeep("grpPattern").Get(), data->GetPatterns(&stage));
            const int lines = done                                   ? stage.Lines
                              : stage.No == main->StageNo() && board ? std::min(board->DoneLineCount(), stage.Lines)
                                                                     : 0;
            setLabel(row, "#NVEVENT_TOWNBINGO_STATUS_FMT", "grpLine",
                     Format(Text("NVEVENT_TOWNBINGO_STATUS_FMT"), lines, stage.Lines));
            setLabel(row, "#NVEVENT_TOWNBINGO_PATTERN_REWARD", "grpPattern", Text("NVEVENT_TOWNBINGO_PATTERN_REWARD"));
            setLabel(row, "#NVEVENT_TOWNBINGO_CLEAR_REWARD", "grpReward", Text("NVEVENT_TOWNBINGO_CLEAR_REWARD"));
        }
        if (const auto odds = main->ExtraLineOdds(); !odds.empty()) oddsRow = setOddsRow(odds);
        if (data->Rule)
            setRow(Text("NVEVENT_TOWNBINGO_FINISH_TITLE"), "", "", {}, data->Rule->FinishReward, main->IsFinished());
        if (data->Bonus && data->Bonus->IsValid) {
            const CBingoStage& bonus = *data->Bonus;
            setRow(Text("NVEVENT_TOWNBINGO_BONUS_TITLE"),
                   Format(Text("NVEVENT_TOWNBINGO_BONUS_DESC_FMT"), bonus.Size, bonus.Kind, bonus.Lines, bonus.Repeat),
                   "", {}, bonus.Reward, main->BonusRemain() == 0);
        }
    }
    HideFrom(RowGroup.Get(), m_nRow);
    if (focusExtra && oddsRow) focusRow(oddsRow);
}

Node* uie_TownBingo_RewardList::setRow(const std::string& title, const std::string& desc, const std::string& icon,
                                       const std::vector<nvItemPtr>& lines, const std::vector<nvItemPtr>& reward,
                                       bool done) {
    Node* row = ChildOrCopy(RowGroup.Get(), m_nRow);
    if (!row) return nullptr;
    ++m_nRow;
    row->SetActive(true);
    SetText(row, "txtTitle", title);
    if (const Ref<Node> text = row->FindDeep("txtDesc")) {
        text->SetActive(!desc.empty());
        SetText(row, "txtDesc", desc);
    }
    if (const Ref<Node> image = row->FindDeep("imgIcon")) {
        image->SetActive(!icon.empty());
        if (const auto picture = image->GetComponent<Image>(); picture && !icon.empty() && m_main)
            picture->SetSprite(m_main->GetSprite(icon));
    }
    setSlots(row->FindDeep("grpLine").Get(), lines);
    setSlots(row->FindDeep("grpReward").Get(), reward);
    setPatterns(row->FindDeep("grpPattern").Get(), {});
    for (const char* name : {"grpOdds", "txtOddsNote"})
        if (const Ref<Node> child = row->FindDeep(name)) child->SetActive(false);
    for (const char* name :
         {"#NVEVENT_TOWNBINGO_STATUS_FMT", "#NVEVENT_TOWNBINGO_PATTERN_REWARD", "#NVEVENT_TOWNBINGO_CLEAR_REWARD"})
        if (const Ref<Node> label = row->FindDeep(name)) label->SetActive(false);
    if (const Ref<Node> check = row->FindDeep("check")) check->SetActive(done);
    return row;
}

void uie_TownBingo_RewardList::setSlots(Node* group, const std::vector<nvItemPtr>& items) {
    if (!group) return;
    const std::vector<nvItemPtr> shown = Shown(items);
    group->SetActive(!shown.empty());
    for (size_t i = 0; i < shown.size(); ++i)
        if (Node* slot = ChildOrCopy(group, static_cast<int>(i))) {
            slot->SetActive(true);
            if (const auto item = slot->GetComponent<nvUIEventSlotItem>()) item->Init(shown[i]);
        }
    HideFrom(group, static_cast<int>(shown.size()));
}

void uie_TownBingo_RewardList::setPatterns(Node* group, const std::vector<const CBingoPattern*>& patterns) {
    if (!group) return;
    int j = 0;
    for (const CBingoPattern* pattern : patterns) {
        const std::vector<nvItemPtr> items = Shown(pattern->Reward);
        if (items.empty()) continue;
        Node* slot = ChildOrCopy(group, j);
        if (!slot) break;
        ++j;
        slot->SetActive(true);
        if (const auto item = slot->GetComponentInChildren<nvUIEventSlotItem>(Inactive::Include))
            item->Init(items.front());
        if (const Ref<Node> look = slot->FindDeep("pattern"))
            if (const auto image = look->GetComponent<Image>(); image && m_main)
                image->SetSprite(m_main->GetSprite("bingo_pattern_" + pattern->Look()));
    }
    group->SetActive(j > 0);
    HideFrom(group, j);
}

void uie_TownBingo_RewardList::setLabel(Node* row, const std::string& label, const std::string& group,
                                        const std::string& text) {
    const Ref<Node> node = row->FindDeep(label);
    if (!node) return;
    const Ref<Node> beside = row->FindDeep(group);
    node->SetActive(beside && beside->ActiveSelf());
    if (const auto words = node->GetComponent<Label>()) words->SetText(text);
}

Node* uie_TownBingo_RewardList::setOddsRow(const std::vector<CBingoExtraOdds>& odds) {
    Node* row = setRow(Text("NVEVENT_TOWNBINGO_EXTRA_TITLE"), "", ExtraIcon, {}, {}, false);
    if (!row) return nullptr;
    if (const Ref<Node> grid = row->FindDeep("grpOdds")) {
        grid->SetActive(true);
        for (size_t i = 0; i < odds.size(); ++i) {
            Node* slot = ChildOrCopy(grid.Get(), static_cast<int>(i));
            if (!slot) break;
            slot->SetActive(true);
            if (const auto item = slot->GetComponentInChildren<nvUIEventSlotItem>(Inactive::Include))
                item->Init(nvItem::Make(odds[i].Item, odds[i].Num));
            SetText(slot, "name", itemName(odds[i].Item));
            SetText(slot, "pct", FormatPercent(odds[i].Percent));
            if (const Ref<Node> star = slot->FindDeep("star")) star->SetActive(odds[i].Jackpot);
        }
        HideFrom(grid.Get(), static_cast<int>(odds.size()));
    }
    if (const Ref<Node> note = row->FindDeep("txtOddsNote")) {
        note->SetActive(true);
        SetText(row, "txtOddsNote", Text("NVEVENT_TOWNBINGO_EXTRA_DESC") + "\n" + Text("NVEVENT_TOWNBINGO_EXTRA_NOTE"));
    }
    return row;
}

void uie_TownBingo_RewardList::focusRow(Node* row) {
    if (!Scroll || !Scroll->Content()) return;
    Layout::Flush();
    Node* content = Scroll->Content();
    const float range = content->Size().y - Scroll->Viewport()->Size().y;
    if (range <= 0) return;
    // From the content's top edge down to the row's, both Y up.
    const float contentTop = content->LocalRect().Max().y;
    const float rowTop = content->WorldToLocal(row->LocalToWorld({0, row->LocalRect().Max().y})).y;
    Scroll->SetVerticalNormalizedPosition(std::clamp(1 - (contentTop - rowTop) / range, 0.f, 1.f));
}

std::string uie_TownBingo_RewardList::itemName(const std::string& id) const {
    // The shared names cover the town's pieces and currencies; a draw's "nothing" has only a name of its own.
    const auto center = nvUIEventCenter::inst();
    const bool named = nvLangMng::HasText(id) || nvLangMng::HasText("BOOK_" + id.substr(0, id.find('_')));
    std::string name = center && named ? center->GetItemName(id) : std::string();
    if (name == id) name.clear();
    if (name.empty() && id.starts_with("energy")) name = Text("SHOP_ENERGY");
    if (name.empty() && id.starts_with("diamond")) name = Text("SHOP_DIAMOND");
    if (name.empty()) name = Text("ca_" + id);
    return name;
}

void uie_TownBingo_RewardList::OnClickClose() {
    if (m_main) m_main->PlayClickSound();
    if (!isVisible()) return;
    hide();
    GetNode()->Destroy();
}
