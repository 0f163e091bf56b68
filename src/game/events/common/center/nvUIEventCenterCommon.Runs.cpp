#include "engine/core/Format.h"
#include "engine/scene/Screens.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/events/common/buttons/nvUIEventButton.h"
#include "game/events/common/center/nvUIEventCenterCommon.Machine.h"
#include "game/events/common/nvUIEventMain.h"
#include "game/events/common/windows/nvUIEventFinish.h"
#include "game/rewards/ceremony/UI_Panel_RecieveReward/UI_Panel_RecieveReward.h"

namespace {

const std::string kStateHandler = "UI";

int64_t Now() {
    return nvDateTime::GetUnixTimeStamp();
}

/// Logs what a hook throws; the fallback stands for its answer.
template <class Result, class Call>
Result Guard(std::string_view event, std::string_view hook, Result fallback, Call call) {
    try {
        return call();
    } catch (const std::exception& fault) {
        Log::Warning("[nvUIEventCenter] The hook {} of {} failed: {}", hook, event, fault.what());
    } catch (...) {
        Log::Warning("[nvUIEventCenter] The hook {} of {} failed", hook, event);
    }
    return fallback;
}

}  // namespace

// ---- Messages

void nvUIEventCenterCommon::OnAction(Text event, nvUIEventHandler handler) {
    m_state->Actions.Set(event, std::move(handler));
}

void nvUIEventCenterCommon::OnUIAction(Text event, nvUIEventHandler handler) {
    m_state->Actions.Set(kStateHandler + event, Machine::MakeHandler(*this, event, std::move(handler)));
}

std::any nvUIEventCenterCommon::SendAction(Text event, nvUIEventAction action, const std::any& argument) {
    const nvUIEventHandler* found = m_state->Actions.Find(event);
    if (!found) return {};
    // A copy: the receiver may end the event, which removes its handler while it runs.
    const nvUIEventHandler handler = *found;
    return handler(action, argument);
}

std::any nvUIEventCenterCommon::SendAction(Text event, const nvUIEventButtonMessage& message) {
    return SendAction(event, nvUIEventAction::Action, message);
}

std::any nvUIEventCenterCommon::SendUIAction(Text event, nvUIEventAction action, const std::any& argument) {
    const nvUIEventHandler* found = m_state->Actions.Find(kStateHandler + event);
    if (!found) return {};
    const nvUIEventHandler handler = *found;
    return handler(action, argument);
}

nvUIEventHandler nvUIEventCenterCommon::Machine::MakeHandler(Center& c, const std::string& event,
                                                             nvUIEventHandler main) {
    const Ref<Center> center(&c);
    return [center, event, main = std::move(main)](nvUIEventAction action, const std::any& argument) -> std::any {
        return center ? Handle(*center, event, main, action, argument) : std::any();
    };
}

nvUIEvent* nvUIEventCenterCommon::Machine::Examined(Center& c, Text event) {
    nvUIEvent* const* found = c.m_state->Examined.Find(event);
    return found ? *found : nullptr;
}

nvUIEventHookContext nvUIEventCenterCommon::Machine::MakeHookContext(Center& c, Text event, nvUIEvent* definition) {
    return {.EventName = event, .xEventData = c.GetEventData(event), .Event = definition, .UserID = c.GetUserID()};
}

// ---- Mains

void nvUIEventCenterCommon::Machine::CreateUIEventState(Center& c, Text event, nvUIEventState state) {
    State& s = *c.m_state;
    const nvUIEventRegister* entry = c.GetRegister(event);
    if (!entry) return;
    if (nvUIEventMain* main = c.GetEventMain(event)) {
        if (main->AlwaysOnTop) main->GetNode()->SetAsLastSibling();
        c.SendUIState(event, state);
        return;
    }
    Node* canvas = c.m_settings.EventCanvas ? c.m_settings.EventCanvas.Get() : c.GetNode();
    if (!entry->IsAddressable) {
        InitMain(c, *entry, (entry->Make ? entry->Make(canvas) : Screens::Instantiate(entry->Main, canvas)), state);
        return;
    }
    ++s.PendingLoads;
    const Ref<Center> center(&c);
    const Ref<Node> parent(canvas);
    c.Invoke(0, [center, parent, registered = *entry, state] {
        if (!center) return;
        Node* root = nullptr;
        if (parent) root = registered.Make ? registered.Make(parent) : Screens::Instantiate(registered.Main, parent);
        if (root) {
            InitMain(*center, registered, root, state);
        } else {
            Log::Error("Addressable load failed for {}", registered.Main);
        }
        LoadCompleted(*center);
    });
}

void nvUIEventCenterCommon::Machine::InitMain(Center& c, const nvUIEventRegister& entry, Node* root,
                                              nvUIEventState state) {
    const Ref<nvUIEventMain> main = root ? root->GetComponent<nvUIEventMain>() : nullptr;
    if (!main) {
        Log::Error("[nvUIEventCenter] The main of {} ({}) has no nvUIEventMain", entry.EventName, entry.Main);
        if (root) root->Destroy();
        return;
    }
    root->SetName(entry.EventName);
    main->EventName = entry.EventName;
    main->AlwaysOnTop = entry.AlwaysOnTop;
    c.m_state->LiveMains.Set(entry.EventName, main);
    main->OnEvent();
    c.SendUIAction(entry.EventName, nvUIEventAction::Init, c.GetEventData(entry.EventName));
    c.SendUIState(entry.EventName, state);
    if (main && main->AlwaysOnTop) root->SetAsLastSibling();
}

// ---- A check of one event

void nvUIEventCenterCommon::CheckUIEvent(Text event, nvUIEventButton* button) {
    State& s = *m_state;
    // An event may have a button on each screen: the one on the screen that is being checked hears the event, and is
    // where its items fly, until another is checked.
    if (button) {
        OnAction(event, [target = Ref<nvUIEventButton>(button)](nvUIEventAction action, const std::any& argument) {
            return target ? target->HandleAction(action, argument) : std::any();
        });
        if (nvUIEvent* known = Machine::Examined(*this, event)) {
            known->EventButton = button;
            button->Event = known;
        }
    }
    const auto data = GetEventData(event);
    auto saved = static_cast<nvUIEventState>(data->GetInt(EventKey::State));
    const int64_t timer = data->GetLong(EventKey::Timer);
    if (timer != 0) {
        if (!s.Examined.Contains(event)) {
            if (nvUIEvent* definition = GetEvent(event)) {
                definition->CheckScheduleList();
                definition->EventButton = button;
                if (button) button->Event = definition;
                definition->Timer = timer;
                s.Examined.Set(event, definition);
            } else {
                saved = nvUIEventState::None;
            }
        }
        if (Now() < timer) {
            if (saved == nvUIEventState::Prepare) return Machine::CheckReady(*this, event);
            Machine::CreateUIEventState(*this, event, saved == nvUIEventState::End ? nvUIEventState::None : saved);
            return;
        }
        if (saved == nvUIEventState::Play) return OpenFinish(event);
    }
    nvUIEvent* definition = Machine::CheckEvent(
        *this, event, timer != 0 && static_cast<int>(saved) > static_cast<int>(nvUIEventState::Start));
    if (!definition) {
        SendAction(event, nvUIEventAction::State, nvUIEventState::None);
        return;
    }
    definition->EventButton = button;
    if (button) button->Event = definition;
    s.Examined.Set(event, definition);
    definition->SetState(nvUIEventState::Prepare);
    Machine::CheckReady(*this, event);
}

nvUIEvent* nvUIEventCenterCommon::Machine::CheckEvent(Center& c, Text event, bool alreadyStarted) {
    nvUIEvent* definition = c.GetEvent(event);
    if (!definition) return nullptr;
    if (c.IsTestMode()) {
        definition->Timer = Now() + c.TestEventTime;
        return definition;
    }
    if (!alreadyStarted && c.GetPlayerLevel() < definition->xLv.AsInt()) return nullptr;
    if (!definition->CheckEvent() || !IsHookTarget(c, event, definition)) return nullptr;
    return definition;
}

bool nvUIEventCenterCommon::Machine::IsHookTarget(Center& c, Text event, nvUIEvent* definition) {
    const nvUIEventHook* hook = nvUIEventHooks::TryGet(event);
    if (c.IsTestMode() || !hook || !hook->IsTarget) return true;
    return Guard(event, "IsTarget", true, [&] { return hook->IsTarget(MakeHookContext(c, event, definition)); });
}

void nvUIEventCenterCommon::Machine::CheckReady(Center& c, Text event) {
    if (c.IsOpenEventUI() || c.IsTestMode()) CreateUIEventState(c, event, nvUIEventState::Ready);
}

// ---- The state machine's handler

std::any nvUIEventCenterCommon::Machine::Handle(Center& c, const std::string& event, const nvUIEventHandler& main,
                                                nvUIEventAction action, const std::any& argument) {
    const auto data = c.GetEventData(event);
    switch (action) {
        case nvUIEventAction::State: HandleState(c, event, main, std::any_cast<nvUIEventState>(argument)); break;
        case nvUIEventAction::Timer: c.SendAction(event, nvUIEventAction::Timer, data->GetLong(EventKey::Timer)); break;
        case nvUIEventAction::CheckFinish: CheckFinish(c, event, main); break;
        case nvUIEventAction::Update: {
            const auto& value = std::any_cast<const nvUIEventIntValue&>(argument);
            data->Update(value.Name, value.Value);
            break;
        }
        case nvUIEventAction::UpdateString: {
            const auto& value = std::any_cast<const nvUIEventStringValue&>(argument);
            data->Update(value.Name, std::string_view(value.Value));
            break;
        }
        case nvUIEventAction::Add: {
            const auto& value = std::any_cast<const nvUIEventIntValue&>(argument);
            data->Add(value.Name, value.Value);
            break;
        }
        case nvUIEventAction::EarnKeepItem: {
            const auto& request = std::any_cast<const nvKeepItemRequest&>(argument);
            const nvUIEvent* definition = Examined(c, event);
            if (request.Callback && definition) {
                request.Callback(request.Button,
                                 nvItem::Make(definition->GetItem(), data->GetInt(EventKey::KeptItems)));
            }
            break;
        }
        case nvUIEventAction::NeedItem: {
            const nvUIEvent* definition = Examined(c, event);
            return definition ? definition->GetItem() : std::string();
        }
        default:
            if (main) main(action, argument);
            break;
    }
    return {};
}

void nvUIEventCenterCommon::Machine::HandleState(Center& c, const std::string& event, const nvUIEventHandler& main,
                                                 nvUIEventState state) {
    State& s = *c.m_state;
    nvUIEvent* definition = Examined(c, event);
    if (!definition) return;
    switch (state) {
        case nvUIEventState::Ready: EnterReady(c, event, main, *definition); break;
        case nvUIEventState::StartPopup:
            if (!definition->IsStartPopup || c.IsTestMode()) {
                c.SendUIState(event, nvUIEventState::Start);
            } else if (main) {
                main(nvUIEventAction::Notice, {});
            }
            break;
        case nvUIEventState::Start:
            if (definition->GetState() == nvUIEventState::Ready) {
                definition->SetState(nvUIEventState::Play);
                c.SendUIState(event, nvUIEventState::Play);
                // Only a window that opened releases the queue as it closes; anything else (no window, a run that has
                // expired meanwhile) must release it now, or no later popup or check would ever run.
                const bool opened =
                    definition->IsPlayPopup && !c.IsTestMode() && !definition->IsExpired() && main && [&] {
                        const std::any answer = main(nvUIEventAction::Open, {});
                        const bool* yes = std::any_cast<bool>(&answer);
                        return yes && *yes;
                    }();
                if (!opened) {
                    if (!s.InStartPopups(event)) s.StartPopups.push_back(event);
                    c.QueueStartPopUp(event);
                }
            } else if (!c.IsTestMode()) {
                c.SendUIAction(event, nvUIEventAction::Open);
            }
            break;
        case nvUIEventState::Play:
            definition->SetState(nvUIEventState::Play);
            c.SendAction(event, nvUIEventAction::State, nvUIEventState::Play);
            if (main) main(nvUIEventAction::Info, {});
            c.SendAction(event, nvUIEventAction::Timer, definition->GetTimer());
            c.Refresh(nvUIEventState::Play, event);
            break;
        case nvUIEventState::Finish:
            if (main) main(nvUIEventAction::Finish, {});
            break;
        case nvUIEventState::End: EndUIEvent(c, event); break;
        default: c.SendAction(event, nvUIEventAction::State, state); break;
    }
}

void nvUIEventCenterCommon::Machine::EnterReady(Center& c, const std::string& event, const nvUIEventHandler& main,
                                                nvUIEvent& definition) {
    State& s = *c.m_state;
    if (!c.IsNormalUser()) return;
    if (c.StartNewEventOneByOne && s.CheckRunning && s.NewEventStartCount > 0) return;
    if (!c.IsTestMode() && !s.ProcessingPopUp && s.StartPopups.empty() && !c.IsOpenEventUI()) return;
    ++s.NewEventStartCount;
    const auto data = c.GetEventData(event);
    if (main) {
        main(nvUIEventAction::Init, data);
        main(nvUIEventAction::Reset, false);
    }
    definition.SetState(nvUIEventState::Ready);
    data->Update(EventKey::Timer, definition.Timer);
    data->Update(EventKey::Item, definition.xStartBonus.AsInt());
    data->Update(EventKey::RepeatCount, definition.GetRepeatCount());
    for (const char* key :
         {EventKey::RunBought, EventKey::RunGained, EventKey::RunUsed, EventKey::RunPlays, EventKey::RunPackages}) {
        data->Update(key, 0);
    }
    data->Update(EventKey::UseMark, std::string_view(c.GetUseMark()));
    if (main) main(nvUIEventAction::Start, {});
    StartPopUp(c, event);
}

void nvUIEventCenterCommon::Machine::CheckFinish(Center& c, const std::string& event, const nvUIEventHandler& main) {
    nvUIEvent* definition = Examined(c, event);
    if (!definition) return;
    const auto data = c.GetEventData(event);
    const auto text = [&](const char* key) { return data->GetString(key); };
    LogFields fields;
    fields.Set("bitem", text(EventKey::TotalBought) + "." + text(EventKey::RunBought));
    fields.Set("titem", text(EventKey::RunGained));
    fields.Set("ritem", text(EventKey::Item));
    const int total = data->Add(EventKey::TotalPlays, 1);
    fields.Set("Play", Format("{0}.{1}", total, data->Add(EventKey::RunPlays, 1)));
    fields.Set("Pkg", text(EventKey::TotalPackages) + "." + text(EventKey::RunPackages));
    fields.Set("useStat", c.GetUseLog(text(EventKey::UseMark)));
    c.UIEventLog("uie_" + event, std::move(fields));
    data->Update(EventKey::UseMark, std::string_view(c.GetUseMark()));

    const std::any forced = main ? main(nvUIEventAction::ForceFinish, {}) : std::any();
    const bool* force = std::any_cast<bool>(&forced);
    const int64_t timer = data->GetLong(EventKey::Timer);
    const int repeats = definition->GetRepeatCount();
    const bool timeLeft = timer == 0 || Now() < timer;
    if (!(force && *force) && timeLeft && (repeats < 1 || data->GetInt(EventKey::RunPlays) < repeats)) {
        const int held = data->GetInt(EventKey::Item);
        if (main) main(nvUIEventAction::Reset, true);
        definition->SetState(nvUIEventState::Play);
        data->Update(EventKey::Timer, definition->Timer);
        data->Update(EventKey::Item, held);
        data->Update(EventKey::RepeatCount, repeats);
        return;
    }
    definition->SetState(nvUIEventState::Finish);
    c.SendUIState(event, nvUIEventState::Finish);
}

// ---- Start popups, one at a time

void nvUIEventCenterCommon::Machine::StartPopUp(Center& c, Text event) {
    State& s = *c.m_state;
    if (c.IsTestMode()) return c.SendUIState(event, nvUIEventState::StartPopup);
    if (!s.InStartPopups(event)) s.StartPopups.push_back(event);
    if (!s.WaitingAllLoad && !s.ProcessingPopUp) ProcessNextStartPopUp(c);
}

void nvUIEventCenterCommon::Machine::ProcessNextStartPopUp(Center& c) {
    State& s = *c.m_state;
    while (true) {
        if (s.StartPopups.empty()) {
            Log::Debug("[PopUpQueue] processNext: queue empty, processing=false");
            s.ProcessingPopUp = false;
            c.TryInvokeCheckButtonListEndCallback();
            return;
        }
        const std::string head = s.StartPopups.front();
        const nvUIEvent* definition = Examined(c, head);
        // Only a run that has just been set up has a popup sequence, and only that sequence releases the queue.
        const bool ready = definition && definition->GetState() == nvUIEventState::Ready;
        if (ready && s.Actions.Contains(kStateHandler + head)) {
            s.ProcessingPopUp = true;
            c.SendUIState(head, nvUIEventState::StartPopup);
            return;
        }
        if (ready && s.PendingLoads >= 1) {
            s.ProcessingPopUp = false;
            return;
        }
        s.StartPopups.pop_front();
    }
}

void nvUIEventCenterCommon::QueueStartPopUp(Text event) {
    State& s = *m_state;
    if (s.StartPopups.empty()) return;
    const auto found = std::ranges::find(s.StartPopups, event);
    if (found != s.StartPopups.end()) {
        s.StartPopups.erase(found);
        Machine::ProcessNextStartPopUp(*this);
    }
    if (s.StartPopups.empty()) TryInvokeCheckButtonListEndCallback();
}

// ---- The end of a run

void nvUIEventCenterCommon::OpenFinish(Text event) {
    State& s = *m_state;
    nvUIEvent* definition = Machine::Examined(*this, event);
    if (!definition || std::ranges::find(s.FinishQueue, event) != s.FinishQueue.end()) return;
    const auto data = GetEventData(event);
    // The mark goes first and is saved with whatever the settlement pays, so that a run whose finish window was open
    // when the game was killed is not paid again.
    const int64_t run = data->GetLong(EventKey::Timer);
    if (run == 0 || data->GetLong(EventKey::Settled) != run) {
        data->Update(EventKey::Settled, run);
        settleByHook(event, false, 1);
    }
    if (data->GetInt(EventKey::UsedItems) < definition->FinishUseItem) {
        Machine::EndUIEvent(*this, event);
        return;
    }
    s.FinishQueue.push_back(event);
    if (s.FinishQueue.size() == 1) Machine::ProcessNextUIEvent(*this);
}

void nvUIEventCenterCommon::Machine::ProcessNextUIEvent(Center& c, float waited) {
    State& s = *c.m_state;
    if (s.FinishQueue.empty()) return;
    // What the settlement pays is shown first: the goodbye comes once it is collected, rather than under it. A
    // ceremony left open for long does not keep the window away for ever.
    constexpr float kStep = 0.25f, kLongest = 30;
    const Ref<UI_Panel_RecieveReward> ceremony = UI_Panel_RecieveReward::instance;
    if (ceremony && ceremony->isVisible() && waited < kLongest) {
        const Ref<Center> center(&c);
        c.Invoke(kStep, [center, waited] {
            if (center) ProcessNextUIEvent(*center, waited + kStep);
        });
        return;
    }
    const std::string head = s.FinishQueue.front();
    const nvUIEventMain* main = c.GetEventMain(head);
    const std::string screen = main && !main->GetFinishUI().empty() ? main->GetFinishUI() : c.m_settings.EventFinish;
    const Ref<Center> center(&c);
    const auto close = [center, head, closed = std::make_shared<bool>(false)] {
        if (!center || std::exchange(*closed, true)) return;
        EndUIEvent(*center, head);
        State& state = *center->m_state;
        if (!state.FinishQueue.empty() && state.FinishQueue.front() == head) state.FinishQueue.pop_front();
        ProcessNextUIEvent(*center);
    };
    const Ref<Node> window = screen.empty() ? nullptr : Screens::Instantiate(screen, c.GetEventTopCanvas());
    const Ref<nvUIEventFinish> finish =
        window ? window->GetComponentInChildren<nvUIEventFinish>(Inactive::Include) : nullptr;
    if (!finish) {
        // A window that cannot open must not hold the queue: the event ends at once.
        if (window) window->Destroy();
        return close();
    }
    window->SetAsLastSibling();
    finish->Open(head, close);
}

bool nvUIEventCenterCommon::Machine::EndUIEvent(Center& c, Text event) {
    State& s = *c.m_state;
    if (nvUIEvent* definition = Examined(c, event)) definition->SetState(nvUIEventState::Wait);
    c.OnRefresh.Raise(nvUIEventState::End, event);
    const Ref<nvUIEventMain> main = c.GetEventMain(event);
    // The machine's handler goes with the main, so that nothing reaches an event that is over.
    s.Actions.Remove(kStateHandler + event);
    if (!main) {
        c.GetEventData(event)->Update(EventKey::State, static_cast<int>(nvUIEventState::Wait));
        return false;
    }
    c.SendAction(event, nvUIEventAction::State, nvUIEventState::End);
    main->SetState(nvUIEventState::Wait);
    main->GetNode()->Destroy();
    s.LiveMains.Remove(event);
    return true;
}

// ---- Questions about runs

bool nvUIEventCenterCommon::IsPlayEvent(Text event, bool checkState) {
    if (event.empty() || !IsEventOn(event)) return false;
    const auto data = GetEventData(event);
    const int64_t timer = data->GetLong(EventKey::Timer);
    if (timer == 0 || Now() >= timer) return false;
    if (const nvUIEvent* definition = Machine::Examined(*this, event)) {
        if (definition->IsPlay()) return true;
    }
    return checkState && data->GetInt(EventKey::State) == static_cast<int>(nvUIEventState::Play);
}

bool nvUIEventCenterCommon::IsSurelyEndedEvent(Text event, int64_t endTime) {
    if (endTime > 0 && Now() >= endTime) return true;
    if (!GetEvent(event)) return true;
    const nvUIEvent* definition = Machine::Examined(*this, event);
    if (!definition) return false;
    switch (definition->GetState()) {
        case nvUIEventState::Play:
        case nvUIEventState::Finish:
        case nvUIEventState::End:
        case nvUIEventState::Wait: return true;
        default: return false;
    }
}

nvUIEventCenterCommon::Items nvUIEventCenterCommon::settleByHook(Text event, bool userRequest, int multiplier) {
    const nvUIEventHook* hook = nvUIEventHooks::TryGet(event);
    if (!hook || !hook->Settle) return {};
    return Guard(event, "Settle", Items{}, [&] {
        nvUIEventHookContext context = Machine::MakeHookContext(*this, event, GetEvent(event));
        context.IsUserRequest = userRequest;
        Items items = hook->Settle(context);
        if (items.empty()) return Items{};
        if (multiplier > 1) {
            for (nvItemPtr& item : items) {
                item = nvItem::Make(item->xID.AsString(), item->xNum.AsInt() * multiplier, item->xRate, item->xAttr);
            }
        }
        OpenUIEventRewardListCeremony(event, items);
        return items;
    });
}
