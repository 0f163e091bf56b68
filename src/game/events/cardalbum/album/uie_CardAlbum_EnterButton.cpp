#include "game/events/cardalbum/album/uie_CardAlbum_EnterButton.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/events/cardalbum/rules/uie_CardAlbum_Main.h"
#include "game/events/common/nvUIEventCenter.h"

REGISTER_COMPONENT(uie_CardAlbum_EnterButton, Component);

void uie_CardAlbum_EnterButton::Describe(Schema<uie_CardAlbum_EnterButton>& schema) {
    schema.Optional("NewImage", &uie_CardAlbum_EnterButton::NewImage)
        .Optional("EventTimer", &uie_CardAlbum_EnterButton::EventTimer)
        .Optional("CoverImage", &uie_CardAlbum_EnterButton::CoverImage)
        .Optional("TimeRoot", &uie_CardAlbum_EnterButton::TimeRoot)
        .Optional("ClickButton", &uie_CardAlbum_EnterButton::ClickButton)
        .Optional("ArtRoot", &uie_CardAlbum_EnterButton::ArtRoot)
        .Handler("OnClickOpen", &uie_CardAlbum_EnterButton::OnClickOpen);
}

void uie_CardAlbum_EnterButton::Init(EMode mode) {
    m_mode = mode;
    Node* node = GetNode();
    // It takes its holder's size, so that its time and mark keep their text size in a small holder.
    node->SetPivot({0.5f, 0.5f});
    node->Fill();
    node->SetScale(1);
    if (mode == EMode::CardTarget) {
        if (ArtRoot) ArtRoot->SetAnchoredPosition({});
        if (NewImage) NewImage->SetActive(false);
        if (TimeRoot) TimeRoot->SetActive(false);
        if (ClickButton) ClickButton->SetInteractable(false);
        // Where the cards land takes no taps: what lies under it stays reachable.
        if (CoverImage) CoverImage->SetRaycastTarget(false);
        RefreshCover();
    }
    Hide();
}

void uie_CardAlbum_EnterButton::Hide() {
    if (ActiveSelf()) SetActive(false);
}

void uie_CardAlbum_EnterButton::Check() {
    const auto centre = nvUIEventCenter::inst();
    nvUIEvent* event = centre ? centre->GetEvent(EVENT_NAME) : nullptr;
    if (!event) return Hide();
    const int64_t end = event->GetTimer();
    const bool shown = event->IsPlay() && end != 0 && !event->IsExpired();
    SetActive(shown);
    if (!shown) return;
    if (EventTimer) EventTimer->SetTimer(end);
    RefreshNew();
    RefreshCover();
}

void uie_CardAlbum_EnterButton::RefreshNew() {
    const auto centre = nvUIEventCenter::inst();
    if (!NewImage || !centre) return;
    if (m_mode == EMode::CardTarget) return NewImage->SetActive(false);
    const std::any count = centre->Call(std::string(EVENT_NAME) + ".GetNewCardCount");
    const int* value = std::any_cast<int>(&count);
    NewImage->SetActive(value && *value > 0);
}

void uie_CardAlbum_EnterButton::RefreshCover() {
    if (!CoverImage) return;
    SpritePtr sprite;
    if (const auto centre = nvUIEventCenter::inst()) {
        const std::any answer = centre->Call(std::string(EVENT_NAME) + ".GetCoverSprite");
        if (const SpritePtr* found = std::any_cast<SpritePtr>(&answer)) sprite = *found;
    }
    CoverImage->SetEnabled(static_cast<bool>(sprite));
    if (sprite) CoverImage->SetSprite(sprite);
}

void uie_CardAlbum_EnterButton::OnClickOpen() {
    const auto centre = nvUIEventCenter::inst();
    if (!centre || m_mode == EMode::CardTarget) return;
    centre->PlayCommonSound("click");
    const Ref<uie_CardAlbum_EnterButton> self = this;
    centre->Call(std::string(EVENT_NAME) + ".SetOnCloseCallback", {std::function<void()>([self] {
                     if (self) self->RefreshNew();
                 })});
    centre->SendUIAction(EVENT_NAME, nvUIEventAction::Open);
}

void uie_CardAlbum_EnterButton::RegisterCalls(uie_CardAlbum_Main& main) {
    const auto holder = [](const std::vector<std::any>& arguments) -> Ref<Node> {
        const Ref<Node>* node = arguments.empty() ? nullptr : std::any_cast<Ref<Node>>(&arguments[0]);
        return node ? *node : Ref<Node>();
    };
    main.ScreenCalls["CreateEnterButton"] = [holder](const std::vector<std::any>& arguments) -> std::any {
        const Ref<Node> parent = holder(arguments);
        if (!parent) return {};
        const Ref<Node> node = Screens::Instantiate("CardAlbumEnterButton", parent.Get());
        const Ref<uie_CardAlbum_EnterButton> button = node ? node->GetComponent<uie_CardAlbum_EnterButton>() : nullptr;
        if (!button) return {};
        button->Init(EMode::Lobby);
        button->Check();
        return node;
    };
    main.ScreenCalls["RefreshEnterButton"] = [holder](const std::vector<std::any>& arguments) -> std::any {
        const Ref<Node> parent = holder(arguments);
        const auto button =
            parent ? parent->GetComponentInChildren<uie_CardAlbum_EnterButton>(Inactive::Include) : nullptr;
        if (!button) return false;
        button->Check();
        return true;
    };
}
