#include "framework/foundation/codecs/nvZip.h"
#include "framework/online/OnlineTest.h"

namespace {

using Tables = OnlineTest;

constexpr const char* kIcons = R"({"icons": {"__keys": ["name", "id", "icon", "icon_big"], "__encrypts": ",icon_big,",
    "__vals": [["Tea", "a", 1, 10], ["Bun", "b", 2, 20], ["Jam", "a", 3, 30]]}})";

TEST_F(Tables, RowsAreBuiltOnceFromTheirSource) {
    Cache("RivetArray", kIcons);
    Launch();
    const nvRivetArray columns = rivet->JSONSource("icons");
    EXPECT_EQ(columns.ID, 1);
    EXPECT_THAT(columns.EncryptFlags, ElementsAre(false, false, false, true));
    EXPECT_THAT(rivet->GetObjectArray("icons").Keys(), ElementsAre("a", "b"));
    EXPECT_EQ(rivet->GetObjectArray("icons")["a"]["name"].AsString(), "Jam");
    rivet->RemoveObjectArray("icons");
    EXPECT_EQ(rivet->GetObjectArray("icons").Count(), 0);
    EXPECT_EQ(rivet->JSONSourceToObject(columns, 1)["name"].AsString(), "Bun");
    EXPECT_EQ(rivet->JSONSource("absent").ID, -1);

    Launch();
    EXPECT_EQ(rivet->GetArray("icons").Count(), 3);
}

TEST_F(Tables, ADamagedCacheGivesWayToThePackageAndSplitTablesComeFromTheirFiles) {
    Files::Write(Paths::Data() / "RivetArray20221209", "damaged");
    Launch();
    EXPECT_GT(rivet->GetObjectArray("book").Count(), 0);

    const std::filesystem::path packaged = Paths::Content(), split = folder.Path() / "split";
    Files::Write(split / "Rivet/Rivet_bundles.txt", nvBase64::EncodeCrypt(R"({"art": ["icons"]})"));
    Files::Write(split / ("Rivet/b" + nvBase64::MD5("art") + ".txt"), nvZip::EncryptBytes(kIcons));
    Files::Write(split / "Rivet/Rivet_split.txt", nvZip::EncryptBytes(Strings::Replace(kIcons, "icons", "rest")));
    Paths::SetContent(split);
    Launch(R"(<nvRivetMng IsSplitArray="true" IsZipUse="true"/>)");
    EXPECT_EQ(rivet->GetArray("icons").Count(), 3);
    EXPECT_EQ(rivet->GetArray("rest").Count(), 3);
    Paths::SetContent(packaged);
}

TEST_F(Tables, ItemListsBecomeRecordsAndAreDrawnByRate) {
    const Json list = Json::Parse(R"([["gold", -3], ["star", 2, 50, "x"], ["tea", 0, 50]])");
    EXPECT_EQ(nvRivetMng::JSONToItem(list, 0)->xNum.AsInt(), -3);
    EXPECT_EQ(nvRivetMng::JSONToString(list, 5, "default"), "");
    EXPECT_EQ(nvRivetMng::JSONToNum(list, 1), 2);
    const auto items = nvRivetMng::JSONToItemArray(list, true);
    EXPECT_EQ(items[0]->xNum.AsInt(), 1);
    EXPECT_TRUE(items[1]->EqualAttr("X"));

    Launch();
    rivet->SetProbabilitySeed(7);
    nvWell512 twin(7);
    for (int draw = 0; draw < 1000; ++draw) {
        const int number = twin.Rand(1, 200);
        ASSERT_EQ(rivet->GetProbability(items), items[number <= 100 ? 0 : number <= 150 ? 1 : 2]);
    }
}

TEST_F(Tables, ServerSideArraysAreFilteredAlikeOnBothSidesAndCanBeSaved) {
    Cache("RivetArray", kIcons);
    Serve("RivetArray", kIcons);
    Launch();
    const auto load = [&](Text row, Text pattern, RvRealArray mode) {
        Json loaded;
        rivet->Real_LoadArray(
            7, "icons", row,
            [&](const std::any& tag, const Json& rows) {
                EXPECT_EQ(std::any_cast<int>(tag), 7);
                loaded = rows;
            },
            pattern, mode);
        Run();
        return loaded.ToString();
    };
    EXPECT_EQ(load("b", "^ICON.+|&", RvRealArray::Switch), R"({"b":{"icon_big":20}})");
    EXPECT_EQ(load("b", "^ICON.+|&", RvRealArray::Yes), R"({"b":{"id":"b","icon_big":20}})");
    EXPECT_EQ(load("", "(", RvRealArray::Yes), "{}");

    const std::string picture("\x89PNG\0\r\n--", 9);
    rivet->Real_SaveSingleArray({}, "icons", "x&id=b", Json::Object({{"name", "Pie"}}), {});
    rivet->Real_SaveThumbPng({}, "icons", "b", picture, 64, {});
    Run();
    EXPECT_EQ(load("x&id=b", "name", RvRealArray::Yes), R"({"x&id=b":{"id":"x&id=b","name":"Pie"}})");
    EXPECT_EQ(db.Row("SELECT png FROM thumbnails WHERE id = 'b' AND size = 64")["png"].AsString(), picture);

    const auto thumbnail = [&](Text row) {
        const HttpCall call = Http::Send(
            HttpRequest::Get(rivet->ServerUrl + "real_array.php?act=thumbpng&gid=quayside&bid=icons&id=" + row));
        Run();
        return call.Response();
    };
    const HttpResponse served = thumbnail("b");
    EXPECT_EQ(served.Body, picture);
    EXPECT_EQ(served.Header("Content-Type"), "image/png");
    EXPECT_EQ(thumbnail("a").Status, 404);
}

}  // namespace
