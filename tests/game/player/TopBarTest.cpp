#include "PlayerTest.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/player/money/CounterCover.h"
#include "game/player/money/MoneyGold.h"
#include "game/player/money/MoneyPanel.h"

namespace {

using Texts = std::vector<std::string>;

class TopBar : public PlayerTest {
protected:
    TopBar() {
        Launch();
        panel = Screens::InstantiateText("<TopBar/>")->GetComponent<MoneyPanel>();
    }

    Ref<Node> Find(std::string_view name) const { return panel->GetNode()->FindDeep(name); }
    /// Empty when the counter shows no number.
    std::string Shown(std::string_view counter) const {
        const Ref<Label> label = Find(counter)->GetComponentInChildren<Label>();
        return label ? label->Text() : "";
    }

    /// The texts that a counter goes through in the next seconds.
    Texts Watch(std::string_view counter, int seconds = 3) {
        Texts seen{Shown(counter)};
        for (int frame = 0; frame < seconds * 64; ++frame) {
            Run(1. / 64);
            if (Shown(counter) != seen.back()) seen.push_back(Shown(counter));
        }
        return seen;
    }

    Ref<MoneyPanel> panel;
};

TEST_F(TopBar, ARewardIsInTheBalanceAtOnceAndOnTheCounterAsItsIconsLand) {
    int announcements = 0;
    player->OnChangeGold.Subscribe(player, [&] { ++announcements; });
    panel->Add("gold", 60, {}, 2);
    EXPECT_EQ(player->Gold(), 220);
    Run(0.9);
    EXPECT_EQ(Shown("gold"), "100");

    const Texts seen = Watch("gold");
    EXPECT_EQ(seen.back(), "220");
    EXPECT_GT(seen.size(), 2u);
    for (const std::string& text : seen) EXPECT_EQ((std::stoi(text) - 100) % 40, 0) << text;
    EXPECT_EQ(announcements, 1);
}

TEST_F(TopBar, AGrantIsHandedOverToTheCountersWithoutAJumpOrASecondPayment) {
    MoneyPanel::GrantResult grant = MoneyPanel::Grant("diamond", 120, 1, true);
    grant.Merge(MoneyPanel::Grant("bread_02", 2, 1, true));
    Run(2);
    int notices = 0;
    RewardHold::OnChanged.Subscribe(player, [&] { ++notices; });
    panel->AddPaid(grant, {});
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Shown("diamond"), "50");
    EXPECT_EQ(Shown("inventory"), "");  // An empty plate counts nothing until a piece lands.

    EXPECT_EQ(Watch("diamond").back(), "170");
    EXPECT_EQ(Shown("inventory"), "2");
    EXPECT_EQ(player->Diamond(), 170);
    EXPECT_EQ(player->xQInven->Count(), 2);
}

TEST_F(TopBar, AHoldThatNobodyReleasesExpires) {
    MoneyPanel::Grant("gold", 1000, 1, true);
    EXPECT_EQ(Watch("gold", 9), Texts{"100"});
    const Texts seen = Watch("gold");
    EXPECT_GT(seen.size(), 10u);
    EXPECT_EQ(seen.back(), "1,100");
}

TEST_F(TopBar, RewardsArriveWhenTheirCounterIsAbsentOrHiddenMidway) {
    panel->Add("cookie", 5, {});
    panel->Add("cookie", 7, {}, 1, true);
    panel->Add("event_energy", 3, {});
    panel->Add(nvItem::Make("shell_01", 2, {}, "s"), {}, 3);
    panel->Add("gold", 500, {});
    Run(0.5);
    panel->SetActive(false);
    panel->SetActive(true);
    Run(3);

    EXPECT_EQ(player->Cookie(), 5);
    EXPECT_EQ(player->EventEnergy->Energy(), 103);
    EXPECT_EQ(player->xEventMerge->GetInt("__shell_01"), 6);
    EXPECT_EQ(Shown("gold"), "600");
    EXPECT_FALSE(panel->Gold->IsEffecting());
}

TEST_F(TopBar, TheEnergyCountdownShowsOnlyBelowTheLimit) {
    const Ref<Node> countdown = Find("energy")->FindDeep("time");
    EXPECT_FALSE(countdown->ActiveSelf());
    player->Energy->UseEnergy(1);
    Run(3);
    EXPECT_EQ(countdown->GetComponentInChildren<Label>()->Text().substr(0, 4), "04:5");
    Skip(300);
    EXPECT_EQ(Shown("energy"), "100");
    EXPECT_FALSE(countdown->ActiveSelf());
}

/// The alpha that the node is drawn at, from its groups and theirs above it.
float Faded(const Node& node) {
    float alpha = 1;
    for (const Node* at = &node; at; at = at->Parent()) {
        if (const Ref<CanvasGroup> group = at->GetComponent<CanvasGroup>()) alpha *= group->Alpha();
    }
    return alpha;
}

TEST_F(TopBar, ABarLaidOverAnotherHidesTheCountersThatItCoversWhileItShows) {
    Find("diamond")->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
    const Ref<Node> lower = Screens::InstantiateText("<TopBar/>");
    lower->SetLocalPosition({0, -400});
    const Ref<Node> over = Screens::InstantiateText(R"(<TopBar standsIn="true"/>)");
    Run(0.02);
    for (const char* counter : {"energy", "gold", "diamond"}) {
        EXPECT_EQ(Faded(*Find(counter)), 0) << counter << " under the bar";
        EXPECT_EQ(Faded(*over->FindDeep(counter)), 1) << counter << " on the bar";
        EXPECT_EQ(Faded(*lower->FindDeep(counter)), 1) << counter << " elsewhere";
    }

    // The gold that a ceremony lifts over both bars.
    const Ref<Node> lifted = Node::Create("Lifted", over);
    CounterCover::Cover(*lifted, {{typeid(MoneyGold), over->FindDeep("gold")->CanvasBounds()}});
    EXPECT_EQ(Faded(*over->FindDeep("gold")), 0);
    EXPECT_EQ(Faded(*over->FindDeep("diamond")), 1);
    over->SetActive(false);
    EXPECT_EQ(Faded(*Find("gold")), 0) << "still under the lifted gold";
    EXPECT_EQ(Faded(*Find("energy")), 1);
    EXPECT_FLOAT_EQ(Faded(*Find("diamond")), 0.9f);
    CounterCover::Uncover(*lifted);
    EXPECT_EQ(Faded(*Find("gold")), 1);
    over->SetActive(true);
    Run(0.02);
    EXPECT_EQ(Faded(*Find("gold")), 0) << "under the bar once more";

    // Counters that are gone are passed over; those made later are found.
    lower->Destroy();
    const Ref<Node> later = Screens::InstantiateText("<TopBar/>");
    Run(0.02);
    over->SetActive(false);
    over->SetActive(true);
    Run(0.02);
    EXPECT_EQ(Faded(*later->FindDeep("energy")), 0) << "under the bar";
}

TEST_F(TopBar, RewardIdsAreRoutedBySubstring) {
    for (const auto [id, key] : {std::pair{"event_energy", "event_energy"},
                                 {"diamond_01", "inven"},
                                 {"diamond", "diamond"},
                                 {"gold0", "gold"},
                                 {"energy", "energy"},
                                 {"star", ""},
                                 {"", ""}}) {
        EXPECT_EQ(RewardHold::KeyOf(id), key);
    }
    EXPECT_TRUE(MoneyPanel::Grant("booster30", 1).listGranted.empty());
    EXPECT_TRUE(MoneyPanel::Grant("gold", 0).listGranted.empty());
}

}  // namespace
