#include "game/shops/partners/AlmediaEntryGate.h"

#include "engine/ui/Button.h"
#include "game/player/Player/Player.h"
#include "game/shops/partners/AlmediaManager.h"
#include "platform/AccountLink.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(AlmediaEntryGate, Component);

namespace {

AccountLink* Sdk() {
    try {
        return &Platform::Get<AccountLink>();
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

void AlmediaEntryGate::Describe(Schema<AlmediaEntryGate>& schema) {
    schema.Optional("content", &AlmediaEntryGate::content)
        .Field("placement", &AlmediaEntryGate::placement)
        .Field("gateVisibility", &AlmediaEntryGate::gateVisibility)
        .Field("requireEligible", &AlmediaEntryGate::requireEligible)
        .Optional("linkButton", &AlmediaEntryGate::linkButton);
}

void AlmediaEntryGate::Awake() {
    HookClickLog();
}

void AlmediaEntryGate::OnEnable() {
    // Hidden content keeps following: the subscriptions last until the gate goes.
    Unsubscribe();
    if (Player::inst()) Player::inst()->OnLevelUp.Subscribe(this, [this](int) { Refresh(); });
    if (requireEligible)
        if (AccountLink* sdk = Sdk()) sdk->OnStatusChanged.Subscribe(this, [this](AccountLink::Status) { Refresh(); });
    Refresh();
}

void AlmediaEntryGate::OnDestroy() {
    Unsubscribe();
    if (linkButton) linkButton->OnClick.Unsubscribe(this);
}

void AlmediaEntryGate::Unsubscribe() {
    if (Player::inst()) Player::inst()->OnLevelUp.Unsubscribe(this);
    if (AccountLink* sdk = Sdk()) sdk->OnStatusChanged.Unsubscribe(this);
}

void AlmediaEntryGate::Refresh() {
    if (!gateVisibility) return;
    Node* shown = content ? content.Get() : GetNode();
    shown->SetActive(requireEligible ? AlmediaManager::IsEntryVisible() : AlmediaManager::IsEntryUnlocked());
}

void AlmediaEntryGate::HookClickLog() {
    if (!linkButton) {
        const Node* under = content ? content.Get() : GetNode();
        if (const auto found = under->GetComponentInChildren<Button>(Inactive::Include)) linkButton = found;
    }
    if (!linkButton || m_hooked) return;
    m_hooked = true;
    linkButton->OnClick.Subscribe(this, [this] { OnEntryClick(); });
}

void AlmediaEntryGate::OnEntryClick() {
    if (Player::inst()) Player::inst()->AlmediaLink_SetEntry(placement);
}
