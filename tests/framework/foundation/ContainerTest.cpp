#include <gmock/gmock.h>

#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/containers/nvEncryptFlags.h"
#include "framework/foundation/containers/nvEncryptHashSet.h"
#include "framework/foundation/containers/nvEncryptItemCounter.h"
#include "framework/foundation/containers/nvEncryptItemList.h"
#include "framework/foundation/containers/nvEncryptJSONObject.h"
#include "framework/foundation/containers/nvListQueue.h"
#include "framework/foundation/stores/nvEncryptDB.h"

using testing::ElementsAre;

namespace {

template <class Container>
std::string Rewritten(const char* text) {
    Container container(text);
    EXPECT_FALSE(container.Save());
    container.SetChanged();
    container.Save();
    return container.AsString();
}

}  // namespace

TEST(Containers, SkipMalformedPieces) {
    EXPECT_EQ(Rewritten<nvEncryptDictionary>("a=1;b=;=c;junk;;a=2;x=y=z;p=50%"), "a=2;b=;=c;x=y=z;p=50%;");
    EXPECT_EQ(Rewritten<nvEncryptItemList>("a=2;b=x;c=;=3;junk;a=1-2;d=2.5"), "a=2;b=0;c=0;=3;a=-12;d=25;");
    EXPECT_EQ(Rewritten<nvEncryptItemCounter>("a=2;b/3,c=0,=4,d=x,e=1=9,a=5"), "a=5,b=3,e=1");
    EXPECT_EQ(Rewritten<nvEncryptHashSet>(",a,,b,a,"), "a,b");
    EXPECT_EQ(Rewritten<nvEncryptFlags>("1=5;bad;2=0;1=8;3=-1"), "1=8");
    EXPECT_EQ(Rewritten<nvEncryptJSONObject>("{\"a\": [1"), "{}");
}

TEST(Containers, OutsideTextCannotCutOrInjectEntries) {
    for (const std::string text : {"v;Gold=999", "a,b/1`", "%3b%25%", "%%3B;"}) {
        nvEncryptDB store(text);
        store.GetNewDictionary("dictionary")->Update(text, text);
        store.GetNewItemList("list")->Push(text, 3);
        store.GetNewItemCounter("counter")->Add(text);
        store.GetNewHashSet("set")->Add(text);
        store.Save();

        nvEncryptDB next(text);
        EXPECT_EQ(next.GetNewDictionary("dictionary")->GetLogData(), text + " = " + text + "@");
        EXPECT_EQ(next.GetNewItemList("list")->GetItem(), text);
        EXPECT_THAT(next.GetNewItemCounter("counter")->GetAllKeys(), ElementsAre(text));
        EXPECT_THAT(next.GetNewHashSet("set")->GetAll(), ElementsAre(text));
    }
}

TEST(Dictionary, HasTwoIntegerReadingsAndKeepsThePrefixThatItIsGiven) {
    nvEncryptDictionary state("half=1.5;word=abc;__a_01=1;__a_03=0;__B_02=2;__a_02=2;@Play=4;");
    EXPECT_EQ(state.GetInt("half"), 15);
    EXPECT_EQ(state.GetNum("half"), 1);
    EXPECT_EQ(state.GetFloat("word", 2.5f), 0);
    EXPECT_EQ(state.GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(state.GetItem("__")->xID.AsString(), "__B_02");
    EXPECT_FALSE(state.IsNum("__a_03"));
    state.Remove("word");
    EXPECT_FALSE(state.IsChanged());

    EXPECT_EQ(state.Add("@Play", -7), -3);
    state.RemoveAll("@", true);
    EXPECT_EQ(state.AsString(), "@Play=-3;");
    state.RemoveAll(true);
    EXPECT_EQ(state.AsString(), "");
}

TEST(Dictionary, ANestedContainerIsWrittenByTheSameSave) {
    nvEncryptDB store("Main");
    const auto state = store.GetNewDictionary("Album");
    nvEncryptItemCounter cards("", false);
    state->OnSave.Subscribe(&cards, [&] {
        if (cards.Save()) state->Update("GetCards", cards.AsString());
    });
    cards.Add("a", 2);
    cards.Add("b");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(nvEncryptDB("Main").GetString("Album"), "GetCards=a=2,b=1;");
}

TEST(ItemCounter, HoldsOnlyPositiveCounts) {
    nvEncryptItemCounter counter("card_1=3,card_2=2,star=2147483647");
    EXPECT_EQ(counter.Add("card_1", 0) + counter.Add("") + counter.Remove("absent") + counter.ClearByPrefix(""), 0);
    EXPECT_FALSE(counter.IsChanged());
    EXPECT_EQ(counter.TotalCountByPrefix("card"), 5);
    EXPECT_EQ(counter.Add("star"), INT_MAX);
    EXPECT_EQ(counter.Remove("card_1", 5), 0);
    EXPECT_EQ(counter.ClearByPrefix("card"), 1);
    EXPECT_THAT(counter.GetAllKeys(), ElementsAre("star"));
}

TEST(ItemList, NotifiesOfAdditionsOnlyAndSharesItsCells) {
    nvEncryptItemList list("");
    int notices = 0;
    list.OnChangeData.Subscribe(&list, [&] { ++notices; });
    EXPECT_FALSE(list.Pop());
    list.Push("b", 1);
    list.Push("c", 1, false);
    list.Insert("a");
    EXPECT_EQ(list.Shift()->xID.AsString(), "a");
    list[0]->ToItem()->xNum.SetInt(7);
    list.Save();
    EXPECT_EQ(list.AsString(), "b=7;c=1;");
    EXPECT_EQ(notices, 2);
}

TEST(Flags, SpanSlots) {
    nvEncryptDB store("Main");
    nvEncryptFlagsMng flags(&store, "g");
    for (const int bit : {63, 64, 130}) flags.Set("n", bit);
    flags.UnSet("n", 64);
    store.Save();
    EXPECT_EQ(store.GetString("g/n"), "0=9223372036854775808;2=4");
    EXPECT_TRUE(nvEncryptDB("Main").GetNewFlags("g/n")->IsSet(63));
}

TEST(ListQueue, SavesOnEnqueueAndDequeueOnly) {
    const nvString cell("[\"a\", damaged");
    nvListQueue<std::string> queue(
        cell, [](const Json& json) { return json.AsString(); }, [](const std::string& text) { return Json(text); });
    EXPECT_FALSE(queue.Load());
    cell.SetString(R"(["a","b"])");
    EXPECT_TRUE(queue.Load());

    Object listener;
    std::string events;
    queue.OnAdd.Subscribe(&listener, [&](const std::string& item) { events += "+" + item; });
    queue.OnRemove.Subscribe(&listener, [&](const std::string& item) { events += "-" + item; });
    queue.MaxCapacity = 2;
    queue.Enqueue("b");
    queue.Enqueue("c");
    queue.Unshift("x");
    EXPECT_EQ(queue.RemoveWhere([](const std::string& item) { return item == "b"; }), 1);
    EXPECT_EQ(cell.AsString(), R"(["b","c"])");
    EXPECT_EQ(queue.Dequeue(), "c");
    EXPECT_EQ(queue.Dequeue(), "");
    EXPECT_EQ(cell.AsString(), "[]");
    EXPECT_EQ(events, "+c-a+x-x-b-c");
}

TEST(ListQueue, DumpsItsItemsFrontFirst) {
    nvListQueue<int> queue;
    queue.Push(4);
    queue.Unshift(7);
    EXPECT_EQ(queue.Dump(), "[nvListQueue<int> Count=2]\n[0] 7\n[1] 4");
    EXPECT_EQ(queue.Dump([](int item) { return std::to_string(item * 2); }),
              "[nvListQueue<int> Count=2]\n[0] 14\n[1] 8");
}
