#include "engine/scene/KnownCast.h"
#include "support/StageTest.h"

namespace {

using Notes = std::vector<std::string>;

struct Witness : Component {
    void Awake() override { notes->push_back("awake"); }
    void OnEnable() override { notes->push_back("enable"); }
    void Start() override { notes->push_back("start"); }
    void Update() override { notes->push_back("update"); }
    void OnDisable() override { notes->push_back("disable"); }
    void OnDestroy() override { notes->push_back("destroy"); }

    std::shared_ptr<Notes> notes = std::make_shared<Notes>();
};

struct Plain : Component {};

/// Hears one event for as long as it is enabled, and another for as long as it lives.
struct Listener : Component {
    void Awake() override {
        always->Subscribe(this, [this](int value) { notes.push_back("always " + std::to_string(value)); });
    }
    void OnEnable() override {
        Listen(*enabled, [this](int value) { notes.push_back("enabled " + std::to_string(value)); });
    }

    Event<int>* always = nullptr;
    Event<int>* enabled = nullptr;
    Notes notes;
};

struct Raise {
    ~Raise() { flag = true; }
    bool& flag;
};

using Lifetime = StageTest;

TEST_F(Lifetime, HooksFollowTheHierarchyAndTheComponentsOwnSwitch) {
    const Ref<Node> parent = Node::Create("parent");
    parent->SetActive(false);
    const Ref<Witness> witness = Make<Witness>(parent);
    const auto notes = witness->notes;
    RunFrames();
    EXPECT_EQ(*notes, Notes{});

    parent->SetActive(true);
    EXPECT_EQ(std::exchange(*notes, {}), (Notes{"awake", "enable"}));
    RunFrames();
    witness->SetEnabled(false);
    RunFrames();
    witness->SetEnabled(true);
    parent->Destroy();
    EXPECT_TRUE(witness);
    RunFrames();
    EXPECT_EQ(*notes, (Notes{"start", "update", "disable", "enable", "update", "disable", "destroy"}));
    EXPECT_FALSE(witness);
    EXPECT_THROW(witness->Enabled(), std::logic_error);
}

/// Switches another node off and on again as it is enabled: a change of activity inside another.
struct Toggler : Component {
    void OnEnable() override {
        other->SetActive(false);
        other->SetActive(true);
    }

    Ref<Node> other;
};

TEST_F(Lifetime, AChangeOfActivityInsideAnotherLeavesEachComponentEnabledOnce) {
    const Ref<Node> window = Node::Create("window");
    window->SetActive(false);
    const Ref<Toggler> toggler = Make<Toggler>(window);
    std::vector<Ref<Witness>> witnesses;
    for (int i = 0; i < 40; ++i) witnesses.push_back(Make<Witness>(Node::Create("part", window)));
    toggler->other = witnesses[3]->GetNode();
    for (int round = 0; round < 2; ++round) {
        window->SetActive(true);
        for (const Ref<Witness>& witness : witnesses)
            EXPECT_EQ(std::exchange(*witness->notes, {}), (round == 0 ? Notes{"awake", "enable"} : Notes{"enable"}));
        window->SetActive(false);
        for (const Ref<Witness>& witness : witnesses) EXPECT_EQ(std::exchange(*witness->notes, {}), Notes{"disable"});
    }
}

TEST_F(Lifetime, AComponentKeepsWhatEachQuestionAboutItsTypeFoundApart) {
    for (int question = 0; question < Component::kKindQuestions; ++question) {
        for (const bool is : {false, true}) {
            const Ref<Plain> component = Make<Plain>();
            component->RememberKind(question, is);
            for (int other = 0; other < Component::kKindQuestions; ++other) {
                EXPECT_EQ(component->KnownKind(other), other == question ? std::optional(is) : std::nullopt)
                    << "told " << question << " " << is << ", asked " << other;
            }
        }
    }
}

// Interfaces that lie at other places than the start of the components that have them.
struct Speaks {
    virtual ~Speaks() = default;
    int words = 1;
};
struct Sings {
    virtual ~Sings() = default;
    int notes = 2;
};
struct Speaker : Component, Speaks {};
struct Singer : Component, Speaks, Sings {};
struct Choir : Singer {};
struct Duet : Speaker, Sings {};
// Speaks twice, so that a cast to it finds neither.
struct Echo : Speaks {};
struct Doubled : Speaker, Echo {};

TEST_F(Lifetime, AKnownCastFindsWhatACastFindsForEachComponentOfEachClass) {
    std::vector<Ref<Component>> components;
    // Two of each class, so that the second is answered from what the first found.
    for (int round = 0; round < 2; ++round) {
        components.push_back(Make<Plain>());
        components.push_back(Make<Speaker>());
        components.push_back(Make<Singer>());
        components.push_back(Make<Choir>());
        components.push_back(Make<Duet>());
        components.push_back(Make<Doubled>());
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (const Ref<Component>& component : components) {
            Component* raw = component.Get();
            const std::string name = TypeName(typeid(*raw));
            EXPECT_EQ(KnownCastTo<Speaks>(raw), dynamic_cast<Speaks*>(raw)) << name;
            EXPECT_EQ(KnownCastTo<Sings>(raw), dynamic_cast<Sings*>(raw)) << name;
            EXPECT_EQ(KnownCastTo<Singer>(raw), dynamic_cast<Singer*>(raw)) << name;
            EXPECT_EQ(KnownCastTo<Plain>(raw), dynamic_cast<Plain*>(raw)) << name;
        }
    }

    // A node finds its components so too, whatever came before them.
    const Ref<Node> node = Node::Create("node");
    node->AddComponent<Plain>();
    const Ref<Choir> choir = node->AddComponent<Choir>();
    EXPECT_EQ(node->GetInterface<Sings>(), static_cast<Sings*>(choir.Get()));
    EXPECT_EQ(node->GetInterface<Speaks>(), static_cast<Speaks*>(choir.Get()));
    EXPECT_EQ(node->GetComponent<Singer>().Get(), choir.Get());
    EXPECT_EQ(node->GetComponent<Speaker>(), nullptr);
    EXPECT_EQ(choir->GetNode()->GetInterface<Sings>()->notes, 2);
}

TEST_F(Lifetime, AHandleStaysNullWhenItsSlotIsUsedAgain) {
    const Ref<Node> first = Node::Create("first");
    first->DestroyNow();
    const Ref<Node> second = Node::Create("second");
    EXPECT_EQ(first.Id().slot, second.Id().slot);
    EXPECT_FALSE(first);
}

TEST_F(Lifetime, ARoutineThatDestroysItsOwnNodeRunsToItsNextWait) {
    Plain* owner = Make<Plain>();
    bool cleanedUp = false;
    Notes notes;
    owner->StartRoutine([&]() -> Routine {
        const Raise raise{cleanedUp};
        co_await NextFrame();
        owner->GetNode()->DestroyNow();
        notes.push_back(owner->GetNode()->Name());
        co_await NextFrame();
        notes.push_back("too far");
    });
    RunFrames(3);
    EXPECT_EQ(notes.size(), 1);
    EXPECT_TRUE(cleanedUp);
}

TEST_F(Lifetime, DeactivationEndsNestedRoutinesButNotDelayedCalls) {
    const Ref<Plain> owner = Make<Plain>();
    bool cleanedUp = false;
    Notes notes;
    const auto inner = [&]() -> Routine {
        const Raise raise{cleanedUp};
        co_await Seconds(1);
        notes.push_back("resumed");
    };
    const RoutineHandle handle = owner->StartRoutine([&]() -> Routine { co_await inner(); });
    owner->Invoke("kept", 1, [&] { notes.push_back("kept"); });
    owner->Invoke("cancelled", 1, [&] { notes.push_back("cancelled"); });
    owner->CancelInvoke("cancelled");

    owner->SetActive(false);
    EXPECT_TRUE(cleanedUp);
    EXPECT_FALSE(handle.IsRunning());
    RunSeconds(2);
    EXPECT_EQ(notes, Notes{"kept"});
}

TEST_F(Lifetime, WaitsCountScaledAndRealTime) {
    Time::SetScale(0.5f);
    std::vector<int64_t> frames;
    Make<Plain>()->StartRoutine([&]() -> Routine {
        co_await RealSeconds(1);
        frames.push_back(Time::FrameCount());
        co_await Seconds(1);
        co_await EndOfFrame();
        frames.push_back(Time::FrameCount());
        co_await Until([] { return Time::FrameCount() == 200; });
        frames.push_back(Time::FrameCount());
    });
    RunFrames(300);
    EXPECT_EQ(frames, (std::vector<int64_t>{60, 180, 200}));
}

TEST_F(Lifetime, AFaultIsLoggedWithItsNodeAndStopsNothingElse) {
    const ExpectedErrors errors;
    const Ref<Plain> owner = Node::Create("Shop", Node::Create("Town"))->AddComponent<Plain>();
    const auto failing = []() -> Routine {
        co_await NextFrame();
        Ref<Node>()->SetActive(true);
    };
    bool otherRan = false;
    owner->StartRoutine([&]() -> Routine { co_await failing(); });
    owner->StartRoutine([&]() -> Routine {
        co_await NextFrame();
        otherRan = true;
    });
    RunFrames();
    EXPECT_TRUE(errors.Mention("Town/Shop"));
    EXPECT_TRUE(otherRan);
}

TEST_F(Lifetime, AnEventMayChangeOrDieWhileItIsRaised) {
    auto event = std::make_unique<Event<int>>();
    const Ref<Plain> first = Make<Plain>(), dropped = Make<Plain>(), gone = Make<Plain>(), last = Make<Plain>();
    Notes notes;
    event->Subscribe(first, [&](int) {
        event->Unsubscribe(first);
        event->Unsubscribe(dropped);
        event->Subscribe(last, [&](int) { notes.push_back("too early"); });
        gone->GetNode()->DestroyNow();
        event.reset();
    });
    event->Subscribe(dropped, [&](int) { notes.push_back("dropped"); });
    event->Subscribe(gone, [&](int) { notes.push_back("gone"); });
    event->Subscribe(last, [&](int value) { notes.push_back(std::to_string(value)); });
    const std::function<void()> reply = Owned(gone, [&] { notes.push_back("reply"); });

    event->Raise(7);
    reply();
    EXPECT_EQ(notes, Notes{"7"});
}

TEST_F(Lifetime, AListenedEventIsHeardOnlyWhileItsComponentIsEnabled) {
    Event<int> always;
    auto enabled = std::make_unique<Event<int>>();
    const Ref<Node> node = Node::Create("Listener");
    node->SetActive(false);
    const Ref<Listener> listener = node->AddComponent<Listener>();
    listener->always = &always;
    listener->enabled = enabled.get();
    node->SetActive(true);

    const auto raise = [&](int value) {
        always.Raise(value);
        enabled->Raise(value);
    };
    raise(1);
    listener->SetEnabled(false);
    raise(2);
    listener->SetEnabled(true);
    node->SetActive(false);
    raise(3);
    node->SetActive(true);
    raise(4);
    EXPECT_EQ(listener->notes, (Notes{"always 1", "enabled 1", "always 2", "always 3", "always 4", "enabled 4"}));

    // The event may go first; disabling the component afterwards is harmless.
    enabled.reset();
    listener->SetEnabled(false);
    always.Raise(5);
    EXPECT_EQ(listener->notes.back(), "always 5");

    // One subscription ends alone, and the others of its owner stay.
    Event<> event;
    const Ref<Plain> owner = Make<Plain>();
    Notes heard;
    EventBase::Subscription first = event.Subscribe(owner, [&] { heard.push_back("first"); });
    event.Subscribe(owner, [&] { heard.push_back("second"); });
    first.End();
    event.Raise();
    EXPECT_EQ(heard, Notes{"second"});
}

TEST_F(Lifetime, AnOwnedCallbackThatGivesAValueGivesAnEmptyOneOnceItsOwnerIsGone) {
    const Ref<Plain> owner = Make<Plain>();
    const std::function<int(int)> twice = Owned(owner, [](int value) { return value * 2; });
    EXPECT_EQ(twice(4), 8);
    owner->GetNode()->DestroyNow();
    EXPECT_EQ(twice(4), 0);
}

TEST_F(Lifetime, QuittingCanBeRefused) {
    const Ref<Plain> guard = Make<Plain>();
    stage.OnQuitRequested.Subscribe(guard, [](bool& allowed) { allowed = false; });
    stage.RequestQuit();
    EXPECT_FALSE(stage.HasQuit());
    guard->GetNode()->DestroyNow();
    stage.RequestQuit();
    EXPECT_TRUE(stage.HasQuit());
}

}  // namespace
