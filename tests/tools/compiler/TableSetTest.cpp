#include "compiler/tables/TableSet.h"

#include <gmock/gmock.h>

namespace {

using content::TableSet;
using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> FaultsOf(TableSet& set) {
    set.CheckReferences({{"sprite", {"bread_01"}}, {"text", {"DESC_bread_01"}}});
    std::vector<std::string> lines;
    for (const auto& [place, message] : set.faults) lines.push_back(place.ToString() + " " + message);
    return lines;
}

TEST(TableFiles, CellsAreTypedAndFilesOfOneTableAreJoined) {
    TableSet set;
    set.ReadTable("a/shop.table", R"(
        !protect price
        !default open true
        id      | price | code | colour:text | gift:items                      | note
        7       | 1.5   | 007  | 123456      | gold x100, box_01 %30, gem :UIE | a\|b\nc
        d08..09 | -{n}  | {nn})");
    set.ReadTable("b/shop.race.table", "id | extra:json\nrace | [1, 2]");

    EXPECT_THAT(FaultsOf(set), ElementsAre());
    EXPECT_EQ(set.TableDocument(), Json::Parse(R"({"shop": {
        "__keys": ["id", "price", "code", "colour", "gift", "note", "open", "extra"],
        "__vals": [["7", 1.5, "007", "123456", [["gold", 100], ["box_01", 1, 30], ["gem", 1, 0, "UIE"]], "a|b\nc", true, ""],
                   ["d08", -8, "08", "", [], "", true, ""],
                   ["d09", -9, "09", "", [], "", true, ""],
                   ["race", "", "", "", [], "", "", [1, 2]]],
        "__encrypts": ",price,"}})"));
}

TEST(TableFiles, CalendarRowsTakeTurnsForYears) {
    TableSet set;
    set.ReadTable("season.table", R"(
        id | event | event_date
        !calendar 2027-12-27 every 14 days 10 years 2
        s{n}     | picnic  | {dates}
        s{stamp} | regatta | {end}
        !calendar off
        last)");

    const Json rows = set.TableDocument()["season"]["__vals"];
    ASSERT_EQ(rows.Count(), 54);
    EXPECT_EQ(rows[0], Json::Array({"s1", "picnic", "2027-12-27~2028-01-05"}));
    EXPECT_EQ(rows[1], Json::Array({"s20280110", "regatta", "2028-01-19"}));
    EXPECT_EQ(rows[52], Json::Array({"s53", "picnic", "2029-12-24~2030-01-02"}));
    EXPECT_EQ(rows[53][0], "last");
}

TEST(TableFiles, EachFaultNamesItsFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"id\na\na", "t.table:3 row a is already at t.table:2"},
        {"id | n\na | 1 | 2", "t.table:2 the row has more cells"},
        {"name | id", "t.table:1 the first column must be id"},
        {"id | n:number\na | 1O", "t.table:2 '1O' is not a number"},
        {"id | r:items\na | gold 5", "t.table:2 'gold 5' is not ID"},
        {"!check typo piece\nid", "t.table:1 this file has no column typo"},
        {"!calendar soon\nid", "t.table:1 expected !calendar"},
        {"!check r reward except any*\nid | r:items\na | bread_01, anything, bread_02",
         "t.table:3 a, r: no reward 'bread_02'"},
        {"!check id text as DESC_{}\nid\nbread_01..02", "t.table:3 bread_02, id: no text 'DESC_bread_02'"},
        {"!check s story,sprite\nid | s\na | level5\nb | bread_01\nc\nd | s1",
         "t.table:6 d, s: no story or sprite 's1'"},
        {"!check p product\nid | p\n!calendar 2027-01-01 every 7 days 7 years 1\nw{n} | gone",
         "t.table:4 w1, p: no product"},
    };
    for (const auto& [text, fault] : cases) {
        TableSet set;
        set.ReadTable("bookitem.table", "id\nbread_01");
        set.ReadTable("story.table", "id | eventType | eventNo\ns1 | level | 5");
        set.ReadTable("t.table", text);
        EXPECT_THAT(FaultsOf(set), ElementsAre(HasSubstr(fault))) << text;
    }
}

TEST(TableFiles, WeightedTablesExpandPatternsAndRefuseBadRedirects) {
    TableSet set;
    set.ReadDraws("a.draws", "[make_{} for tea jam]\n{}_01 | 80\n{}_02 | 20 | -1 | 5~8,12 | GD");
    EXPECT_EQ(set.DrawDocument()["make_jam"],
              Json::Parse(R"([["jam_01", 80, 1, "", ""], ["jam_02", 20, -1, "5~8,12", "GD"]])"));

    set.ReadDraws("b.draws", "!check item sprite\n[a]\n@make_tea:3 | 1\n@gone | 1\ncake_01 | 1\n[loop]\n@loop | 1");
    EXPECT_THAT(FaultsOf(set), ElementsAre("b.draws:5 a, item: no sprite 'cake_01'", "b.draws:4 a: no draw 'gone'",
                                           "b.draws:7 loop: @loop leads back here"));
}

TEST(TableFiles, SettingsOfSeveralFilesMustAgreeAndSetTheVersion) {
    TableSet set;
    set.ReadSettings("a.settings", "[uconfig]\nEnergyLimit = 100\n[remote]\nmusic = lobby");
    const int version = set.RemoteDocument()["cfgver"].AsInt();
    set.ReadSettings("b.settings", "[uconfig]\nEnergyLimit = 100\nEnergyLimit = 90\n[remote]\nads = {\"lv\": 3}");

    EXPECT_THAT(FaultsOf(set), ElementsAre("b.settings:3 EnergyLimit has another value at a.settings:2"));
    EXPECT_EQ(set.UserDocument(), Json::Parse(R"({"uconfig": {"EnergyLimit": 100}})"));
    EXPECT_EQ(set.RemoteDocument()["ads"]["lv"], 3);
    EXPECT_GE(version, 1);
    EXPECT_NE(set.RemoteDocument()["cfgver"], version);
}

}  // namespace
