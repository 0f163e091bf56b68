#include <gmock/gmock.h>

#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Format.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/containers/nvEncryptItemList.h"
#include "framework/foundation/stores/nvEncryptBitCheck.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "support/StageTest.h"

using enum nvEncryptType;
using testing::ElementsAre;

namespace {

constexpr std::string_view kSeven = "nv^:4:ff:248:Nw==";

std::string Enciphered(std::string_view text) {
    return Codecs::ToBase64(
        Crypto::AesCbcEncrypt(text, Settings::GetString("cipher.storeKey"), Settings::GetString("cipher.storeIv")));
}

std::vector<std::string> DamagedTexts() {
    return {"not Base64!", Codecs::ToBase64("sixteen bytes!!!"), Enciphered("noise"),
            Enciphered(Format("a={0}`b=nv^:4:zz:0:Nw==`", kSeven)), Enciphered(Format("a={0}`b=nv^:4", kSeven))};
}

using Registry = StageTest;

}  // namespace

TEST(Cell, ReadsAsEveryKindAndSurvivesItsText) {
    struct Case {
        nvEncrypt cell;
        nvEncryptType held;
        int number;
        const char* text;
    };
    const Case cases[] = {
        {3.0, DoubleLong, 3, "3"},
        {-3.25, Double, -3, "-3.25"},
        {2.f, FloatLong, 2, "2"},
        {2.5f, Float, 2, "2.5"},
        {true, Bool, 1, "true"},
        {"12.7", String, 12, "12.7"},
        {"é`=:", String, 0, "é`=:"},
        {"", String, 0, ""},
        {(int64_t{1} << 32) + 5, Long, 5, "4294967301"},
        {1e300, Double, -1, "1E+300"},
        {(uint64_t{1} << 60) + 1, ULong, 1, "1152921504606846977"},
    };
    for (const auto& [cell, held, number, text] : cases) {
        for (const nvEncrypt& form : {cell, nvEncrypt::Parse(cell.Stringify()), cell.Clone()}) {
            EXPECT_EQ(form.HeldType(), held) << text;
            EXPECT_EQ(form.AsInt(), number) << text;
            EXPECT_EQ(form.AsString(), text);
        }
        EXPECT_FALSE(cell == cell.Clone());
    }
    EXPECT_EQ(Format("{0:n0} {1}", nvInt(1500), nvEncrypt()), "1,500 ");
    EXPECT_THROW(nvEncrypt().SetInt(1), std::logic_error);
}

TEST(Cell, ParsesForeignAndMalformedTexts) {
    EXPECT_EQ(nvEncrypt::Parse(kSeven).AsInt(), 7);
    EXPECT_EQ(nvEncrypt::Parse(kSeven).Stringify(), kSeven);
    EXPECT_EQ(nvEncrypt::Parse("nv^:3:ff:248:Nw==").Stringify(), kSeven);
    const std::string unkeyed = Format("nv^:4:{0:x}:0:Nw==", nvEncrypt::EncryptKey);
    EXPECT_NE(nvEncrypt::Parse(unkeyed).Stringify(), unkeyed);

    const nvInt held(5);
    for (const char* text : {"", "nv^:4:ff:248", "xx^:4:ff:248:Nw==", "nv^:12:ff:248:Nw=="}) {
        EXPECT_EQ(nvEncrypt::Parse(text).AsString(), "0") << text;
        EXPECT_FALSE(held.UpdateParse(text));
    }
    for (const char* text : {"nv^:x:ff:248:Nw==", "nv^:4:1ffffffff:0:Nw==", "nv^:4:ff:248:N"}) {
        EXPECT_TRUE(nvEncrypt::Parse(text).IsNull()) << text;
        EXPECT_FALSE(held.UpdateParse(text));
    }
    EXPECT_EQ(held.AsInt(), 5);
}

TEST(Store, WritesOnlyWhatWasSetAndOnlyWhenChanged) {
    nvEncryptDB store("Main");
    const nvEncrypt gold = store.GetNewEncrypt("Gold", 100);
    store.GetNewEncrypt("Untouched", 3);
    EXPECT_EQ(store.GetInt("Absent", 5), 5);
    store.Remove("Absent");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(Preferences::Keys().empty());

    gold.AddInt(5);
    store.SetString("odd=`%3d", "text");
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.Save());

    nvEncryptDB next("Main");
    EXPECT_THAT(next.Keys(), ElementsAre("Gold", "odd=`%3d"));
    next.GetEncrypt("Gold").AddInt(1);
    EXPECT_TRUE(next.Save());
    EXPECT_EQ(nvEncryptDB("Main").GetInt("Gold"), 106);
    EXPECT_EQ(nvEncryptDB("Main").GetString("odd=`%3d"), "text");
}

TEST(Store, KeepsItsPublishedFormat) {
    Preferences::SetString(nvEncryptDB::PreferenceKey("Main"),
                           Enciphered(Format("a=nv^:4:1:0:MQ==`junk`a={0}`", kSeven)));
    EXPECT_EQ(nvEncryptDB("Main").GetData(), Enciphered(Format("a={0}`", kSeven)));
    EXPECT_EQ(nvEncryptDB::DecryptMem(nvEncryptDB::EncryptMem("Main")), "Main");
    EXPECT_EQ(nvEncryptDB::DecryptMem("Main"), "");
}

TEST(Store, SetsADamagedValueAsideBeforeOverwritingIt) {
    for (const std::string& damaged : DamagedTexts()) {
        Preferences::SetString(nvEncryptDB::PreferenceKey("Main"), damaged);
        nvEncryptDB store("Main");
        store.SetInt("Gold", 1);
        store.Save();
    }
    std::vector<std::string> values;
    for (const std::string& key : Preferences::Keys()) values.push_back(Preferences::GetString(key));
    EXPECT_THAT(values, testing::IsSupersetOf(DamagedTexts()));
}

TEST(Store, ADamagedStoreWritesNothingUntilThePlayerChooses) {
    for (const std::string& damaged : DamagedTexts()) {
        const std::string key = nvEncryptDB::PreferenceKey("Main");
        Preferences::SetString(key, damaged);
        nvEncryptDB store("Main");
        EXPECT_TRUE(store.IsDamaged());
        store.SetInt("Gold", 1);
        EXPECT_FALSE(store.Save(false));
        EXPECT_EQ(Preferences::GetString(key), damaged);

        store.KeepWhatWasRead();
        EXPECT_FALSE(store.IsDamaged());
        EXPECT_TRUE(store.Save(false));
        EXPECT_EQ(nvEncryptDB("Main").GetInt("Gold"), 1);
    }
}

TEST_F(Registry, ASaveThatADamagedStoreHeldBackIsNoSuccess) {
    Preferences::SetString(nvEncryptDB::PreferenceKey("Main"), "not Base64!");
    nvEncryptDB* store = nvEncryptDBMng::GetDB("Main");
    EXPECT_TRUE(nvEncryptDBMng::Save());
    store->SetInt("Gold", 1);
    EXPECT_FALSE(nvEncryptDBMng::Save());
    nvEncryptDBMng::SettleDamage();
    EXPECT_TRUE(nvEncryptDBMng::Save());
    EXPECT_TRUE(nvEncryptDBMng::Damaged().empty());

    // A store made after the choice has nobody to ask.
    Preferences::SetString(nvEncryptDB::PreferenceKey("Later"), "not Base64!");
    nvEncryptDBMng::GetDB("Later")->SetInt("Gold", 2);
    EXPECT_TRUE(nvEncryptDBMng::Save());
    EXPECT_TRUE(nvEncryptDBMng::Damaged().empty());
}

TEST(Store, ChangeDataIsAllOrNothingAndReachesWhatIsHeld) {
    nvEncryptDB other("Other");
    other.SetInt("Gold", 9);
    other.SetString("State", "Step=2;");
    other.SetString("Own", "k=new;");

    nvEncryptDB store("Main");
    const nvEncrypt gold = store.GetEncrypt("Gold", 1);
    const nvEncrypt star = store.GetEncrypt("Star", 4);
    const auto state = store.GetNewDictionary("State");
    state->Update("Old", 1);
    const nvEncryptDictionary own(store.GetNewEncrypt("Own", "k=old;"));
    std::vector<int> stepsSeen;
    store.OnChangeData.Subscribe(&store, [&] { stepsSeen.push_back(state->GetInt("Step")); });

    for (const std::string& damaged : DamagedTexts()) EXPECT_FALSE(store.ChangeData(damaged));
    EXPECT_EQ(gold.AsInt(), 1);

    EXPECT_TRUE(store.ChangeData(other.GetData()));
    EXPECT_EQ(gold.AsInt(), 9);
    EXPECT_EQ(star.AsInt(), 0);
    EXPECT_THAT(state->Keys(), ElementsAre("Step"));
    EXPECT_EQ(own.GetString("k"), "new");
    EXPECT_THAT(stepsSeen, ElementsAre(2));
    store.Save();
    EXPECT_THAT(nvEncryptDB("Main").Keys(), ElementsAre("Gold", "State", "Own"));
}

TEST(Store, ACopiedCellMarksItsOwnStore) {
    nvEncryptDB source("Source"), store("Main");
    store.SetEncrypt("Gold", source.GetNewEncrypt("Gold", 3));
    store.Save();
    store.GetEncrypt("Gold").AddInt(1);
    EXPECT_TRUE(store.IsChanged());
    EXPECT_FALSE(source.IsChanged());
}

TEST(Store, RestoredDataOutlastsTheLastSaveOfTheOldRun) {
    nvEncryptDB store("Main");
    store.SetInt("Old", 1);
    EXPECT_FALSE(store.SetData("not a store"));
    EXPECT_TRUE(store.SetData(Enciphered(Format("a={0}`", kSeven))));
    store.Save();
    EXPECT_FALSE(store.HasKey("a"));
    store.Reload();
    EXPECT_THAT(store.Keys(), ElementsAre("a"));
}

TEST(Store, AContainerOutlivesTheRemovalOfItsKey) {
    nvEncryptDB store("Main");
    const auto list = store.GetNewItemList("Inven");
    list->Push("old", 1);
    store.Save();
    store.Remove("Inven");
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(nvEncryptDB("Main").HasKey("Inven"));
    list->Push("new", 2);
    store.Save();
    EXPECT_EQ(nvEncryptDB("Main").GetString("Inven"), "new=2;");
}

TEST_F(Registry, AddressesValuesAndSavesEveryStore) {
    nvEncryptDBMng::SetInt("A:b:c", 1);
    EXPECT_EQ(nvEncryptDBMng::AddInt("A:b:c", 2), 3);
    nvEncryptDBMng::SetLong("Energy", (int64_t{1} << 60) + 1);
    nvEncryptDBMng::GetInt("Unused:key");
    nvEncryptDBMng::Save();
    EXPECT_EQ(nvEncryptDB("A").GetInt("b:c"), 3);
    EXPECT_EQ(nvEncryptDB("Energy").GetLong("Energy"), (int64_t{1} << 60) + 1);
    EXPECT_EQ(Preferences::Keys().size(), 2);
}

TEST(BitCheck, KeepsThirtyTwoBitsToACell) {
    nvEncryptDB store("Main");
    nvEncryptBitCheckMng found(&store, "mg");
    for (const int bit : {0, 31, 33, 165}) found.Set("tea", bit);
    found.UnSet("tea", 0);
    EXPECT_EQ(store.GetInt("mg/tea0"), INT_MIN);
    EXPECT_EQ(found.Val("tea", 40), 2);
    EXPECT_FALSE(found.IsSet("cake", 33));

    store.SetInt("mg/tea2", 1);
    store.SetInt("mg/tea3", 1);
    found.Clear("tea", 65);
    EXPECT_THAT(store.Keys(), ElementsAre("mg/tea3"));
}

TEST(Store, ReloadKeepsTheDefaultOfAHeldCellThatWasNeverWritten) {
    nvEncryptDB store("Main");
    const nvEncrypt level = store.GetNewEncrypt("Level", 5);
    const nvEncrypt gold = store.GetNewEncrypt("Gold", 7);
    gold.SetInt(8);
    store.Save();
    gold.SetInt(9);
    store.Reload();
    EXPECT_EQ(level.AsInt(), 5);
    EXPECT_EQ(gold.AsInt(), 8);
    EXPECT_EQ(store.GetNewEncrypt("Level", 5).AsInt(), 5);
}
