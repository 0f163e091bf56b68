#include "support/StageTest.h"

namespace {

struct Shelf : Component {
    enum class Side { Left, Right };
    struct Entry {
        static void Describe(Schema<Entry>& schema) { schema.Field("name", &Entry::name).Field("at", &Entry::at); }
        std::string name;
        Ref<Node> at;
    };

    static void Describe(Schema<Shelf>& schema) {
        schema.Field("Top", &Shelf::Top)
            .Field("Jars", &Shelf::Jars)
            .Field("Entries", &Shelf::Entries)
            .Field("Facing", &Shelf::Facing, {"left", "right"})
            .Handler("Pick", &Shelf::Pick);
    }
    void Pick(int jar) { picked = jar; }

    Ref<Node> Top;
    std::vector<Ref<Node>> Jars;
    std::vector<Entry> Entries;
    Side Facing = Side::Left;
    int picked = -1;
};
REGISTER_COMPONENT(Shelf, Component);

struct Knob : Component {
    static void Describe(Schema<Knob>& schema) { schema.MakesNode().Field("onTurn", &Knob::onTurn); }
    Binding onTurn;
};
REGISTER_COMPONENT(Knob, Component);

constexpr std::string_view kCupboard = R"xml(
<Node name="Cupboard" size="400 200">
  <Template name="Jar" onTurn="" lid="">
    <Node><Knob id="knob" onTurn="{onTurn}"/><Node if="{lid}" id="top"><Slot/></Node></Node>
  </Template>
  <Shelf Top="@top" Jars="@jar.knob" Facing="right"><Entries name="first" at="@note"/></Shelf>
  <Node id="top" anchor="fill-top" size="0 40" margin="10 0 30 0"/>
  <Repeat count="3"><Jar id="jar" name="jar{i}" onTurn="Pick({n})"/></Repeat>
  <Jar name="lidded" lid="true"><Node id="note"/></Jar>
</Node>)xml";

using ScreenFiles = StageTest;

TEST_F(ScreenFiles, BindFieldsThroughTemplatesAndRepeats) {
    const Ref<Node> root = Screens::InstantiateText(kCupboard);
    const Ref<Shelf> shelf = root->GetComponent<Shelf>();
    EXPECT_EQ(shelf->Top->CanvasBounds(), (Rect{-190, 60, 360, 40}));
    EXPECT_EQ(shelf->Facing, Shelf::Side::Right);
    EXPECT_EQ(shelf->Entries.at(0).at->Path(), "Cupboard/lidded/top/note");
    EXPECT_FALSE(root->Find("jar0/top"));
    ASSERT_EQ(shelf->Jars.size(), 3);
    shelf->Jars[1]->GetComponent<Knob>()->onTurn.Invoke();
    EXPECT_EQ(shelf->picked, 2);
}

TEST_F(ScreenFiles, ACloneRefersToItselfAndToTheSameOutsiders) {
    const Ref<Shelf> shelf = Screens::InstantiateText(kCupboard)->GetComponent<Shelf>();
    shelf->Top = Node::Create("outsider");
    const Ref<Shelf> copy = Instantiate(shelf, nullptr);
    EXPECT_EQ(copy->Top, shelf->Top);
    EXPECT_TRUE(copy->Entries.at(0).at->IsUnder(copy->GetNode()));
    copy->Jars.at(2)->GetComponent<Knob>()->onTurn.Invoke();
    EXPECT_EQ(copy->picked, 3);
    EXPECT_EQ(shelf->picked, -1);
}

TEST_F(ScreenFiles, FaultsNameTheirLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"<Cellar/>", "no component or template"},
        {"<Shelf/>", "Top is not bound"},
        {"<Shelf Top='@nothing'/>", "not a known id"},
        {"<Shelf Top='@self' Depth='2'/>", "Depth: there is no such field"},
        {"<Shelf Top='@self' Facing='up'/>", "one of left, right"},
        {"<Knob onTurn='Spin'/>", "not a known handler"},
        {"<Node size='wide'/>", "not a number"},
        {"<Include screen='Nowhere'/>", "no screen"},
        {"<Template name='Loop'><Loop/></Template><Loop/>", "contains itself"},
        {"<Node></Knob>", "mismatch"},
    };
    for (const auto& [element, message] : cases) {
        const ExpectedErrors errors;
        Screens::InstantiateText("<Node>\n" + element + "</Node>");
        EXPECT_TRUE(errors.Mention("text:2") && errors.Mention(message)) << element;
    }
}

TEST_F(ScreenFiles, ReparentingCanKeepThePlaceOnScreen) {
    const Ref<Node> root = Screens::InstantiateText(R"(
        <Node><Node name="a" pos="50 20" scale="2" rotation="90"><Node name="piece" pos="10 0"/></Node>
              <Node name="b" anchor="top-left" scale="0.5"/></Node>)");
    const Ref<Node> piece = root->Find("a/piece");
    const Rect before = piece->CanvasBounds();
    EXPECT_NEAR(Distance(piece->Position(), {0.5f, 0.4f}), 0, 1e-4);
    piece->SetParent(root->Find("b"), true);
    EXPECT_NEAR(Distance(piece->CanvasBounds().Min(), before.Min()), 0, 1e-3);
    EXPECT_NEAR(Distance(piece->CanvasBounds().Max(), before.Max()), 0, 1e-3);
    EXPECT_THROW(root->SetParent(piece), std::logic_error);
}

}  // namespace
