#include "game/board/popups/uiActionReward.h"

#include "engine/animation/Rig.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "framework/foundation/random/nvRandom.h"
#include "framework/services/G.h"
#include "framework/services/sound/GameSnd.h"
#include "game/shell/Main/Main.h"
#include "game/shell/tutorial/TutorialMask.h"

REGISTER_COMPONENT(uiActionReward, GamePopup);
REGISTER_COMPONENT(uiActionFood, Component);
REGISTER_COMPONENT(uiActionCatfood, uiActionFood);
REGISTER_COMPONENT(uiActionDogfood, uiActionFood);
REGISTER_COMPONENT(uiActionDelivery, Component);

void uiActionReward::Describe(Schema<uiActionReward>& schema) {
    schema.Field("ActionList", &uiActionReward::ActionList);
}

bool uiActionReward::Open(const std::string& scene, Vec2 position, std::function<void()> reward) {
    if (isVisible()) return false;
    ActionList->SetActive(false);
    bool found = false;
    for (Node* child : ActionList->Children()) {
        const bool match = !scene.empty() && child->Name().find(scene) != std::string::npos;
        child->SetActive(match);
        found |= match;
    }
    if (!found) return false;
    m_actReward = std::move(reward);
    m_vec3Pos = position;
    Breadcrumb("Open");
    show();
    ActionList->SetActive(true);
    return true;
}

void uiActionReward::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    if (const auto reward = std::exchange(m_actReward, nullptr)) reward();
}

// ---- The treats

void uiActionFood::Describe(Schema<uiActionFood>& schema) {
    schema.Field("ItemImage", &uiActionFood::ItemImage)
        .Field("ItemEffect", &uiActionFood::ItemEffect)
        .Field("ObjImage", &uiActionFood::ObjImage)
        .Field("ObjRig", &uiActionFood::ObjRig)
        .Optional("ItemShiny", &uiActionFood::ItemShiny);
}

uiActionReward* uiActionFood::Host() const {
    return GetComponentInParent<uiActionReward>().Get();
}

float uiActionFood::Side() {
    return nvRandom::Rand(-1, 0) == -1 ? -1.f : 1.f;
}

void uiActionFood::PopTreat(const char* landSound, bool music) {
    Node* item = ItemImage->GetNode();
    Tween::KillAll(item);
    ItemEffect->SetActive(false);
    if (ItemShiny) ItemShiny->SetActive(false);
    if (const uiActionReward* host = Host()) item->SetPosition(host->GetPosition());
    item->SetScale(0);
    Tween::Scale(item, 1, 0.6f).SetEase(Ease::OutBack, 7);
    Tween::LocalJump(item, {0, 0}, 100, 1, 0.6f).SetEase(Ease::OutSine).OnComplete(this, [this, landSound, music] {
        ItemEffect->SetActive(true);
        GameSnd::Play(landSound);
        if (music) GameSnd::Play("SOUND_MU");
        if (ItemShiny) ItemShiny->SetActive(true);
    });
}

void uiActionFood::TakeTreat() {
    GameSnd::Play("cat_catch");
    Tween::Scale(ItemImage->GetNode(), 0, 0.15f);
    ItemEffect->SetActive(false);
}

void uiActionFood::OnDisable() {
    Tween::KillAll(ItemImage->GetNode());
    Tween::KillAll(ObjImage.Get());
}

void uiActionFood::Finish(int tutorialBit, const std::string& story) {
    if (!GetNode()->ActiveInHierarchy()) return;
    const Ref<uiActionReward> host(Host());
    GetNode()->SetActive(false);
    Main::CheckTutorialMask(tutorialBit, story, [host](const std::string&) {
        if (host) host->OnClose();
    });
}

void uiActionCatfood::Describe(Schema<uiActionCatfood>& schema) {}

void uiActionCatfood::OnEnable() {
    ObjRig->Play("jump");
    GameSnd::Play("create");
    PopTreat("create2", true);

    const float dir = Side();
    Node* cat = ObjImage;
    Tween::KillAll(cat);
    cat->SetScale({dir, 1});
    cat->SetLocalPosition({(G::RCX + 80) * -dir, nvRandom::Rand(-1.2f * G::RCY, -0.65f * G::RCY)});
    Tween::LocalJump(cat, {0, 0}, 350, 1, 1.2f).SetEase(Ease::InSine).SetDelay(0.3f).OnComplete(this, [this] {
        OnLanded();
    });
}

void uiActionCatfood::OnLanded() {
    if (!GetNode()->ActiveInHierarchy()) return;
    TakeTreat();
    ObjRig->Play("catch");
    ObjRig->OnComplete(this, [this] {
        GameSnd::Play("cat_jump");
        ItemEffect->SetActive(false);
        ObjRig->Play("run", true);
        const float dir = ObjImage->Scale().x;
        const Vec2 away{G::RCX * dir * 1.6f, nvRandom::Rand(0.65f * G::RCY, G::RCY)};
        Tween::LocalJump(ObjImage, away, 200, 1, 1).SetEase(Ease::OutSine).OnComplete(this, [this] {
            Finish(TutorialMask::CatFood5, "event_catfood");
        });
    });
}

void uiActionDogfood::Describe(Schema<uiActionDogfood>& schema) {}

void uiActionDogfood::OnEnable() {
    GameSnd::Play("create");
    GameSnd::Play("SOUND_BOW");
    PopTreat("create2", false);

    const float dir = Side();
    Node* dog = ObjImage;
    Tween::KillAll(dog);
    dog->SetScale({dir, 1});
    const Vec2 below{dir * 50, -240 - G::RCY};
    dog->SetLocalPosition(below);
    ObjRig->Play("jump");
    Tween::LocalMove(dog, {dir * 50, 0}, 1).SetEase(Ease::OutExpo).SetDelay(0.9f).OnComplete(this, [this, below] {
        Tween::LocalMove(ObjImage, below, 1).SetEase(Ease::InExpo).OnComplete(this, [this] {
            Finish(TutorialMask::DogFood5, "event_dogfood");
        });
    });
    StartRoutine(CatchLater());
}

Routine uiActionDogfood::CatchLater() {
    co_await Seconds(1.7f);
    TakeTreat();
    ObjRig->Play("catch");
    ObjRig->Queue("run", true);
}

// ---- The rider

void uiActionDelivery::Describe(Schema<uiActionDelivery>& schema) {
    schema.Field("DeliveryRig", &uiActionDelivery::DeliveryRig);
}

void uiActionDelivery::OnEnable() {
    GameSnd::Play("SOUND_BIKE");
    DeliveryRig->Play("run");
    DeliveryRig->OnComplete(this, [this] {
        if (!GetNode()->ActiveInHierarchy()) return;
        const Ref<uiActionReward> host = GetComponentInParent<uiActionReward>();
        GetNode()->SetActive(false);
        Main::CheckTutorialMask(TutorialMask::Pizza6, "event_pizza", [host](const std::string&) {
            if (host) host->Close();
        });
    });
}
