#include "engine/scene/Schema.h"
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

class RecycleList : public TouchTest {
protected:
    /// Rows of 90 with gaps of 10 after a padding of 20, in a view of 300.
    void Fill(const std::string& kind, int rows) {
        Build("<" + kind + R"( anchor="center" size="300" padding="20 30"><CountingCell anchor="top-left"/></)" + kind +
              ">");
        list = screen->GetComponent<nvRecycleScrollView>();
        for (int i = 0; i < rows; ++i) list->Add({90, 90});
        list->Refresh();
    }
    std::vector<int> Shown() const {
        std::vector<int> rows;
        for (const auto& cell : At("content")->GetComponentsInChildren<CountingCell>())
            rows.push_back(cell->CellData()->index);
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
        list->Clear();
        EXPECT_TRUE(Shown().empty());
        EXPECT_EQ(ContentPosition(), Vec2{});
    }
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
