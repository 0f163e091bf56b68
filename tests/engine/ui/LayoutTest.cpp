#include <fmt/format.h>

#include <tuple>
#include <utility>

#include "engine/scene/Schema.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "support/TouchTest.h"

namespace {

/// Needs an area of 4000: 200x20 at its best, taller when it is narrower. It counts how often it is asked.
class Paragraph : public Component, public LayoutSource {
public:
    LayoutSize Measure(Axis axis) override {
        ++Asked;
        return {.min = 0, .preferred = axis == Axis::Horizontal ? 200 : 4000 / GetNode()->Size().x};
    }
    int Asked = 0;
};

using Layouts = TouchTest;

}  // namespace

REGISTER_COMPONENT(Paragraph, Component);

TEST_F(Layouts, PlaceAndSizeTheirChildren) {
    struct Case {
        const char* what;
        const char* xml;
        Rect expected;
    };
    const Case cases[] = {
        {"a row hugs and centres",
         R"(<Row spacing="10"><Node size="50 20"/><Node id="x" size="40 40"/></Row>)",
         {10, -20, 40, 40}},
        {"hidden and ignored children take no room",
         R"(<Row><Node active="false"/><Node><LayoutElement ignoreLayout="true"/></Node><Node id="x" size="40"/></Row>)",
         {-20, -20, 40, 40}},
        {"padding and alignment",
         R"(<Column size="200" padding="1 2 3 4" align="bottom-right"><Node id="x" size="20"/></Column>)",
         {77, -98, 20, 20}},
        {"a stretched child takes what is left",
         R"(<Row size="300 50"><Node size="100 10"/><Node id="x" anchor="fill"/></Row>)",
         {-50, -25, 200, 50}},
        {"expanding spreads fixed children",
         R"(<Row size="400 50" expand="true"><Node size="20"/><Node id="x" size="20"/></Row>)",
         {90, -10, 20, 20}},
        {"a text wraps to the column's width, which sets its height",
         R"(<Column size="100 0"><Node id="x"><Paragraph/></Node></Column>)",
         {-50, -20, 100, 40}},
        {"a text gives way in a short row",
         R"(<Row size="150 100"><Node size="50"/><Node id="x"><Paragraph/></Node></Row>)",
         {-25, -20, 100, 40}},
        {"a row of text keeps within a parent that has a width",
         R"(<Node size="120 50"><Row id="x"><Node><Paragraph/></Node></Row></Node>)",
         {-60, -50.f / 3, 120, 100.f / 3}},
        {"unless it may outgrow it",
         R"(<Node size="120 50"><Row id="x" outgrow="true"><Node><Paragraph/></Node></Row></Node>)",
         {-100, -10, 200, 20}},
        {"a given size outranks the text",
         R"(<Column><Node id="x" size="60 10"><Paragraph/></Node></Column>)",
         {-30, -5, 60, 10}},
        {"nested groups",
         R"(<Column><Node size="10 60"/><Row id="x" padding="5"><Node size="30"/></Row></Column>)",
         {-20, -50, 40, 40}},
        {"a grid wraps at its width",
         R"(<Grid size="110 0" cell="50" spacing="10"><Node/><Node/><Node id="x"/></Grid>)",
         {-55, -55, 50, 50}},
        {"a short last row can be centred",
         R"(<Grid columns="2" cell="50" alignLastRow="true"><Node/><Node/><Node id="x"/></Grid>)",
         {-25, -50, 50, 50}},
        {"a grid's cells share the room that it is given",
         R"(<Column size="110 300"><Grid anchor="fill" cell="50" maxCell="0 200" spacing="10" columns="2"><Node/><Node/>
            <Node id="x"/></Grid></Column>)",
         {-55, -150, 50, 145}},
        {"up to their largest, in the middle",
         R"(<Column size="110 300"><Grid anchor="fill" cell="50" maxCell="0 120" spacing="10" columns="2"><Node/><Node/>
            <Node id="x"/></Grid></Column>)",
         {-55, -125, 50, 120}},
        {"a size fitter with a limit",
         R"(<Node><Node id="x"><Paragraph/><SizeFitter width="true" height="true" max="80 0"/></Node></Node>)",
         {-40, -25, 80, 50}},
        {"an aspect fitter covers",
         R"(<Node><Node id="x"><AspectFitter mode="cover" ratio="2"/></Node></Node>)",
         {-100, -50, 200, 100}},
        {"a cover that may cut a quarter cuts no more",
         R"(<Node size="100 300"><Node id="x"><AspectFitter mode="cover" ratio="0.75" maxCrop="0.25"/></Node></Node>)",
         {-200.f / 3, -800.f / 9, 400.f / 3, 1600.f / 9}},
        {"nor does it cut less than a plain cover",
         R"(<Node size="300 100"><Node id="x"><AspectFitter mode="cover" ratio="2" maxCrop="0.5"/></Node></Node>)",
         {-150, -75, 300, 150}},
        {"a scale fitter shrinks its contents to the room that there is",
         R"(<Node size="300 100"><Node><ScaleFitter contents="100 200"/><Node id="x" size="100 200"/></Node></Node>)",
         {-25, -50, 50, 100}},
        {"a scale fitter fills its parent at that scale",
         R"(<Node size="300 100"><Node><ScaleFitter contents="0 200"/><Node id="x" anchor="fill-x"/></Node></Node>)",
         {-150, -25, 300, 50}},
        {"a scale fitter never enlarges",
         R"(<Node size="300 400"><Node><ScaleFitter contents="100 200"/><Node id="x" size="100 200"/></Node></Node>)",
         {-50, -100, 100, 200}},
    };
    for (const Case& c : cases) {
        Build(c.xml);
        const Rect bounds = At("x")->CanvasBounds();
        EXPECT_LT(Distance(bounds.Min(), c.expected.Min()) + Distance(bounds.Size(), c.expected.Size()), 0.01f)
            << c.what << ": " << bounds.x << " " << bounds.y << " " << bounds.width << " " << bounds.height;
    }
}

TEST_F(Layouts, ReadFromTheRightInARightToLeftLanguage) {
    struct Case {
        const char* what;
        const char* xml;
        float left;  // Of x.
    };
    const Case cases[] = {
        {"a row starts at the right", R"(<Row spacing="10"><Node id="x" size="50 20"/><Node size="40 40"/></Row>)", 0},
        {"what keeps to the left keeps to the right, with its padding",
         R"(<Row size="300 50" padding="4 0 12 0" align="left"><Node id="x" size="50"/></Row>)", 150 - 12 - 50},
        {"a grid fills its lines from the right",
         R"(<Grid cell="40" columns="3" align="top-left"><Node/><Node id="x"/></Grid>)", -20},
        {"a column's children keep to the right",
         R"(<Column size="200 100" align="left"><Node id="x" size="20"/></Column>)", 80},
        {"a board is laid out as it is drawn",
         R"(<Node><LeftToRight/><Grid cell="40" columns="3" align="top-left"><Node id="x"/><Node/></Grid></Node>)",
         -60},
        {"a mark pinned to one side moves to the other",
         R"(<Node size="100"><Node id="x" anchor="left" size="20" pos="10 0"><RightToLeftFlip/></Node></Node>)", 20},
    };
    LayoutGroup::SetRightToLeft(true);
    for (const Case& c : cases) {
        Build(c.xml);
        EXPECT_NEAR(At("x")->CanvasBounds().x, c.left, 0.01f) << c.what;
    }
    LayoutGroup::SetRightToLeft(false);
    Build(R"(<Row spacing="10"><Node id="x" size="50 20"/><Node size="40 40"/></Row>)");
    EXPECT_NEAR(At("x")->CanvasBounds().x, -50, 0.01f) << "and from the left again in another language";
}

TEST_F(Layouts, AScaleFitterFollowsItsParent) {
    Build(
        R"(<Node size="720 1280"><Node><ScaleFitter contents="720 1280"/><Node id="x" size="720 1280"/></Node></Node>)");
    screen->SetSize({720, 1180});
    EXPECT_NEAR(At("x")->CanvasBounds().height, 1180, 0.01f);
    screen->SetSize({720, 1600});
    EXPECT_NEAR(At("x")->CanvasBounds().height, 1280, 0.01f);
}

// A window that spans a phone's width keeps a phone's side margins on a wider screen, also where it is shrunk to fit,
// as far as a tablet's width.
TEST_F(Layouts, AWideWindowKeepsAPhonesMarginsOnAWiderScreen) {
    struct Case {
        Vec2 screen;
        bool widen;
        float width;  // Of the window, on the screen.
    };
    const float shrunk = 1100.f / 1280;
    for (const auto [size, widen, width] : {Case{{720, 1280}, true, 660},
                                            {{960, 1280}, true, 900},
                                            {{960, 1280}, false, 660},
                                            {{960, 1100}, true, 900 * shrunk},
                                            {{720, 1100}, true, 720 - 60 * shrunk},
                                            {{2276, 1280}, true, 900}}) {
        Build(fmt::format(R"(<Node anchor="fill"><Node><ScaleFitter contents="720 1280" frame="@x" widen="{}"/>)"
                          R"(<Node id="x" size="660 1000"/></Node></Node>)",
                          widen));
        screen->SetSize(size);
        RunFrames();
        EXPECT_NEAR(At("x")->CanvasBounds().width, width, 0.01f) << size.x << "x" << size.y << " " << widen;
    }
}

// A window that grows around its contents and is widened as its height settles still places them in its middle.
TEST_F(Layouts, AWidenedWindowCentresWhatItHolds) {
    Build(R"(<Node anchor="fill"><Node><ScaleFitter contents="720 0" grow="1.2" around="@f" reserve="300" frame="@f"
                 widen="true"/><Column id="f" size="660 0" padding="28 44 28 72"><Node id="x" size="100 50"/>
                 <Node id="y" size="500 600"/></Column></Node></Node>)");
    // Grown around its height, as far as 1.2 times, it is wider by the room beyond a phone's at that scale.
    for (const auto& [width, height, framed] : {std::tuple{960.f, 600.f, 888.f},
                                                {960.f, 700.f, 1.098f * 740},
                                                {720.f, 600.f, 660.f},
                                                {960.f, 600.f, 888.f}}) {
        screen->SetSize({width, 1280});
        At("y")->SetSize({500, height});
        RunFrames();
        EXPECT_NEAR(At("x")->CanvasBounds().Center().x, At("f")->CanvasBounds().Center().x, 0.01f)
            << width << " " << height;
        EXPECT_GT(At("f")->CanvasBounds().width, framed - 4) << width << " " << height;
    }
}

// Lines that a wider window lays out across: side by side where the children fit so, or past a width of the room.
TEST_F(Layouts, LinesTurnWhereTheRoomIsWide) {
    struct Case {
        const char* what;
        float room;  // The width of the line's parent.
        const char* line;
        Rect expected;  // Of x, the first of two children of 200x50 ten apart.
    };
    const Rect across{-205, -25, 200, 50}, stacked{-100, 5, 200, 50};
    const Case cases[] = {
        {"a turning column lays them side by side where they fit", 410, R"(Column turns="true")", across},
        {"and stacks them where they do not", 409, R"(Column turns="true")", stacked},
        {"a column that turns at a width is a row from that width", 800, R"(Column turnsAt="800")", across},
        {"and a column below it", 799, R"(Column turnsAt="800")", stacked},
        {"a row that turns at a width is a column from it", 800, R"(Row turnsAt="800")", stacked},
        {"and a row below it", 799, R"(Row turnsAt="800")", across},
        {"a plain column never turns", 2000, R"(Column)", stacked},
    };
    for (const Case& c : cases) {
        Build(fmt::format(R"(<Row size="{} 400" padding="4 0 6 0"><{} spacing="10"><Node id="x" size="200 50"/>)"
                          R"(<Node size="200 50"/></{}></Row>)",
                          c.room + 10, c.line, std::string_view(c.line).substr(0, std::string_view(c.line).find(' '))));
        const Rect bounds = At("x")->CanvasBounds();
        EXPECT_LT(Distance(bounds.Min(), c.expected.Min() + Vec2{-1, 0}) + Distance(bounds.Size(), c.expected.Size()),
                  0.01f)
            << c.what << ": " << bounds.x << " " << bounds.y << " " << bounds.width << " " << bounds.height;
    }
}

// The room asked for contents that a scale fitter enlarges grows with the width of the parent, up to the most.
TEST_F(Layouts, RoomForEnlargedContentsFollowsTheWidth) {
    for (const auto& [width, scale] : {std::pair{600.f, 1.f}, {840.f, 1.4f}, {1200.f, 1.4f}, {300.f, 0.5f}}) {
        Build(fmt::format(
            R"(<Column size="{} 0"><Node id="head"><RoomFor contents="600 250" grow="1.4"/>)"
            R"(<Node anchor="fill"><ScaleFitter contents="600 250" grow="1.4"/><Node id="x" size="600 250"/>)"
            R"(</Node></Node><Node id="below" size="10"/></Column>)",
            width));
        EXPECT_NEAR(At("head")->CanvasBounds().height, 250 * scale, 0.01f) << width;
        EXPECT_NEAR(At("x")->CanvasBounds().width, 600 * scale, 0.01f) << width;
        EXPECT_NEAR(At("below")->CanvasBounds().Max().y, At("head")->CanvasBounds().y, 0.01f) << width;
    }
}

// What is for a wider screen's spare room shows, and is drawn, only where the node that holds it has that room.
TEST_F(Layouts, ThingsForSpareRoomShowOnlyWhereThereIsRoom) {
    Build(R"(<Node anchor="fill"><ShowsInRoom width="860"/><Node id="x" size="50"/><Node id="y" size="50"/></Node>)");
    for (const auto& [width, shows] : {std::pair{720.f, false}, {960.f, true}, {859.f, false}, {1200.f, true}}) {
        screen->SetSize({width, 1280});
        EXPECT_EQ(At("x")->ActiveInHierarchy(), shows) << width;
        EXPECT_EQ(At("y")->ActiveInHierarchy(), shows) << width;
    }
}

TEST_F(Layouts, FollowChangesAndRestOtherwise) {
    Build(R"(<Column><Node id="a" size="50"/><Column><Node id="b"><Paragraph/></Node></Column></Column>)");
    EXPECT_EQ(screen->Size().y, 70);

    At("a")->SetSize({50, 80});
    RunFrames();
    EXPECT_EQ(screen->Size().y, 100);

    At("b")->Clone(At("b")->Parent());
    At("a")->SetActive(false);
    Layout::Flush();
    EXPECT_EQ(screen->Size().y, 40);

    const int asked = Get<Paragraph>("b")->Asked;
    RunFrames(5);
    EXPECT_EQ(Get<Paragraph>("b")->Asked, asked);
}

TEST_F(Layouts, AHiddenPartLaidOutAheadTakesTheRectsThatShowingItGives) {
    Build(R"(<Node><Node id="window" active="false" size="300 400"><Column id="column" padding="5" spacing="10">
               <Node id="a" size="80 20"/><Row id="row" spacing="4"><Node id="b" size="30"/><Node id="c"><Paragraph/></Node>
               <Node active="false" size="90"/></Row><Grid id="grid" size="110 0" cell="50" spacing="10"><Node id="d"/>
               <Node/><Node id="e"/></Grid></Column></Node></Node>)");
    const char* names[] = {"column", "a", "row", "b", "c", "grid", "d", "e"};
    const auto rects = [&] {
        std::vector<Rect> all;
        for (const char* name : names) all.push_back(At(name)->CanvasBounds());
        return all;
    };
    const std::vector<Rect> unset = rects();
    Layout::RebuildHidden(*At("window"));
    const std::vector<Rect> ahead = rects();
    EXPECT_NE(ahead, unset);
    EXPECT_FALSE(At("window")->ActiveInHierarchy());

    At("window")->SetActive(true);
    RunFrames();
    const std::vector<Rect> shown = rects();
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(ahead[i], shown[i]) << names[i];
}
