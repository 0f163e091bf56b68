#include <any>
#include <numeric>
#include <string>

#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "framework/ui/lists/nvRecycleScrollView.h"
#include "support/TouchTest.h"

namespace {

class CountingCell : public nvRecycleCell {
public:
    void OnUpdate() override { ++Drawn; }
    static inline int Drawn = 0;
};
REGISTER_COMPONENT(CountingCell, nvRecycleCell);

/// Writes what its row holds into its label, as the game's rows do.
class LabelledCell : public nvRecycleCell {
public:
    void OnUpdate() override { GetComponentInChildren<Label>()->SetText(std::any_cast<std::string>(CellData()->data)); }
};
REGISTER_COMPONENT(LabelledCell, nvRecycleCell);

class RecycleList : public TouchTest {
protected:
    /// Rows of 90 with gaps of 10 after a padding of 20, in a view of 300.
    void Fill(const std::string& kind, int rows) {
        Build("<" + kind + R"( anchor="center" size="300" padding="20 30"><CountingCell anchor="top-left"/></)" + kind +
              ">");
        list = screen->GetComponent<nvRecycleScrollView>();
        for (int i = 0; i < rows; ++i) list->Add({90, 90, i});
        list->Refresh();
    }
    /// The rows in sight, each by the number that it was added with.
    std::vector<int> Shown() const {
        std::vector<int> rows;
        for (const auto& cell : At("content")->GetComponentsInChildren<CountingCell>())
            rows.push_back(std::any_cast<int>(cell->CellData()->data));
        return rows;
    }
    Vec2 ContentPosition() const { return At("content")->AnchoredPosition(); }

    Ref<nvRecycleScrollView> list;
};

}  // namespace

TEST_F(RecycleList, EachKindShowsAndPlacesTheRowsInSight) {
    struct Case {
        const char* kind;
        int snapTo;
        std::vector<int> shown;
        Vec2 secondCell;
    };
    const Case cases[] = {
        {"RecycleList", 5, {5, 6, 7, 8}, {0, -620}},
        {"RecycleRow", 5, {5, 6, 7, 8}, {620, 0}},
        {"RecycleList", 19, {17, 18, 19}, {0, -1820}},
        {"RecycleList", -3, {0, 1, 2, 3}, {0, -120}},
        {"RecycleGrid", 7, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, {100, -220}},
    };
    for (const Case& c : cases) {
        Fill(c.kind, 20);
        list->Snap(c.snapTo, 0.2f);
        RunSeconds(0.3f);
        EXPECT_EQ(Shown(), c.shown) << c.kind << " at " << c.snapTo;
        EXPECT_EQ(list->CellAt(c.shown[1])->GetNode()->AnchoredPosition(), c.secondCell) << c.kind;
    }
}

TEST_F(RecycleList, ScrollingReusesCellsAndDrawsEachRowOnce) {
    CountingCell::Drawn = 0;
    Fill("RecycleList", 1000);
    for (float y = 0; y < 100000; y += 37) list->SetAnchoredPosition({0, y});
    EXPECT_EQ(CountingCell::Drawn, 1000);
    EXPECT_LE(At("content")->ChildCount(), 5);
    EXPECT_TRUE(list.As<nvVerticalnvRecycleScrollView>()->isAtBottom);
}

TEST_F(RecycleList, RemovingAnEarlierRowKeepsTheSameRowsInSight) {
    for (const char* kind : {"RecycleList", "RecycleRow"}) {
        Fill(kind, 20);
        list->Snap(5, 0);
        list->Remove(2);
        EXPECT_EQ(Shown(), (std::vector{5, 6, 7, 8})) << kind;
        // Each row after the one removed now stands a place higher, and its cell says so.
        for (const int place : {4, 7}) EXPECT_EQ(list->CellAt(place)->CellData()->index, place) << kind;
        EXPECT_EQ(list->dataList[18]->index, 18) << kind;
        list->Clear();
        EXPECT_TRUE(Shown().empty());
        EXPECT_EQ(ContentPosition(), Vec2{});
    }
}

// Cells go from row to row through the whole list and back: each row in sight shows its own content at its own place,
// also after a row was taken out in the middle. Rows of two heights stand in a list, as a chain's title among levels.
TEST_F(RecycleList, RowsScrolledFarAndBackShowTheirOwnContentInTheirOwnPlaces) {
    Build(R"(<RecycleList anchor="center" size="300" spacing="10" padding="20 30">
<Node anchor="top-left" size="300 90"><LabelledCell/><Label/></Node></RecycleList>)");
    list = screen->GetComponent<nvRecycleScrollView>();
    const auto height = [](int number) { return number % 10 == 0 ? 150.f : 90.f; };
    for (int number = 0; number < 1000; ++number) list->Add({300, height(number), std::to_string(number)});
    list->Refresh();
    std::vector<int> numbers(1000);
    std::iota(numbers.begin(), numbers.end(), 0);
    const auto check = [&](float at) {
        list->SetAnchoredPosition({0, at});
        int shown = 0;
        float top = 20;
        for (size_t place = 0; place < numbers.size(); top += height(numbers[place]) + 10, ++place) {
            const nvRecycleCell* cell = list->CellAt(static_cast<int>(place));
            if (!cell) continue;
            ++shown;
            EXPECT_EQ(cell->GetComponentInChildren<Label>()->Text(), std::to_string(numbers[place])) << place;
            EXPECT_EQ(cell->CellData()->index, static_cast<int>(place));
            EXPECT_EQ(cell->GetNode()->AnchoredPosition().y, -top) << "place " << place << " at " << at;
        }
        EXPECT_GE(shown, 3) << at;
    };
    for (float at = 0; at < 106000; at += 997) list->SetAnchoredPosition({0, at});
    for (const float at : {105500.f, 50000.f, 0.f, 12345.f}) check(at);
    list->Remove(500);
    numbers.erase(numbers.begin() + 500);
    for (float at = 105000; at > 0; at -= 1201) list->SetAnchoredPosition({0, at});
    for (const float at : {50000.f, 51000.f, 105300.f}) check(at);
}

TEST_F(RecycleList, AFlickLeavesAtTheFastestRecentSpeedUnlessTheFingerRested) {
    for (const int restFrames : {0, 10}) {
        Fill("RecycleList", 100);
        Press({0, -100});
        for (const float y : {-80.f, -30.f, -25.f, -20.f}) MoveTo({0, y});
        RunFrames(restFrames);
        Release();
        EXPECT_NEAR(list->scrollRect->Velocity().y, restFrames == 0 ? 50 * 60 : 0, 120);
        screen->DestroyNow();
    }
}
