#include "game/events/common/nvUIEventRegister.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/Screens.h"

namespace {

std::vector<nvUIEventRegister>& Entries() {
    static std::vector<nvUIEventRegister> entries;
    return entries;
}

std::string Attribute(const char* name, const std::string& value) {
    return value.empty() ? std::string() : fmt::format(R"( {}="{}")", name, value);
}

std::function<Ref<Node>(Node*)> DefaultMainOf(const std::string& event, const nvUIEventRegister::Windows& windows) {
    const std::string xml = fmt::format(
        R"(<Node name="{}Main" anchor="fill"><{} EventName="{}"{}{}{}{}{}{} EventAtlas="events"/></Node>)", event,
        windows.Component, event, Attribute("EventUI", windows.EventUI), Attribute("StartUI", windows.StartUI),
        Attribute("TutorialUI", windows.TutorialUI), Attribute("FinishUI", windows.FinishUI),
        Attribute("PackageUI", windows.PackageUI), Attribute("GamePlayUI", windows.GamePlayUI));
    return [xml](Node* parent) { return Screens::InstantiateText(xml, parent); };
}

bool HasHooks(const nvUIEventHook& hooks) {
    return hooks.IsTarget || hooks.Settle || hooks.CanBuyPackage || hooks.GetLocalPushes;
}

}  // namespace

REGISTER_COMPONENT(nvUIEventDefaultMain, nvUIEventMain);

void nvUIEventDefaultMain::UIEvent_Reset(bool) {
    ClearDB();
}

bool nvUIEventRegister::Add(nvUIEventRegister entry) {
    if (entry.DefaultMain && !entry.HasMain()) entry.Make = DefaultMainOf(entry.EventName, *entry.DefaultMain);
    if (HasHooks(entry.Hooks) && !nvUIEventHooks::Register(entry.EventName, entry.Hooks)) return false;
    Entries().push_back(std::move(entry));
    return true;
}

std::vector<const nvUIEventRegister*> nvUIEventRegister::Buttons() {
    std::vector<const nvUIEventRegister*> buttons;
    for (const nvUIEventRegister& entry : Entries())
        if (entry.Counts() && !entry.Button.empty() &&
            std::ranges::none_of(buttons, [&](auto* other) { return other->Button == entry.Button; }))
            buttons.push_back(&entry);
    std::ranges::stable_sort(buttons, [](auto* a, auto* b) {
        return std::tie(a->ButtonOrder, a->EventName) < std::tie(b->ButtonOrder, b->EventName);
    });
    return buttons;
}

void nvUIEventRegister::Remove(const std::string& eventName) {
    std::erase_if(Entries(), [&](const nvUIEventRegister& entry) { return entry.EventName == eventName; });
}

const std::vector<nvUIEventRegister>& nvUIEventRegister::All() {
    return Entries();
}
