#include "game/devtools/SmallTools.h"

#include <algorithm>

#include "engine/animation/Rig.h"
#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/G.h"
#include "framework/services/sound/GameSnd.h"
#include "game/events/common/nvUIEventCenter.h"

REGISTER_COMPONENT(CardPack_num, Component);
REGISTER_COMPONENT(CardPack, Component);
REGISTER_COMPONENT(prefabRewardTestitem, Component);
REGISTER_COMPONENT(testTarget, Component);
REGISTER_COMPONENT(RigGraphicSkinFinder, Component);
REGISTER_COMPONENT(nvIOSCloud, Component);

namespace {

SpritePtr EventSprite(const std::string& id) {
    const auto centre = nvUIEventCenter::inst();
    return centre ? centre->GetSprite(id, true) : nullptr;
}

void ShowPicture(Image* image, const std::string& id) {
    if (!image) return;
    const SpritePtr sprite = EventSprite(id);
    image->GetNode()->SetActive(sprite != nullptr);
    if (sprite) image->SetSprite(sprite);
}

}  // namespace

// ---- The count selector

void CardPack_num::Describe(Schema<CardPack_num>& schema) {
    schema.Optional("NumText", &CardPack_num::NumText)
        .Optional("backgroundImage", &CardPack_num::backgroundImage)
        .Optional("normalColor", &CardPack_num::normalColor)
        .Optional("selectedColor", &CardPack_num::selectedColor)
        .Optional("num", &CardPack_num::num)
        .Handler("OnClickTest", &CardPack_num::OnClickTest);
}

void CardPack_num::Awake() {
    if (num < 1 && NumText) {
        if (const auto count = Strings::ParseInt(NumText->Text())) num = *count;
    }
    if (!backgroundImage) backgroundImage = GetComponent<Image>();
    isInitialized = true;
}

void CardPack_num::OnEnable() {
    if (std::ranges::find(allInstances, this) == allInstances.end()) allInstances.push_back(this);
    StartRoutine([this]() -> Routine {
        co_await NextFrame();
        if (!currentSelected && num == 1) co_return SelectInternal();
        isSelected = currentSelected == this;
        UpdateVisual();
    });
}

void CardPack_num::OnDisable() {
    std::erase(allInstances, this);
    if (currentSelected == this) currentSelected = nullptr;
}

void CardPack_num::OnDestroy() {
    OnDisable();
}

void CardPack_num::OnClickTest() {
    if (!isInitialized) return;
    GameSnd::Play("click");
    SelectInternal();
}

void CardPack_num::SelectInternal() {
    if (currentSelected && currentSelected != this) currentSelected->Deselect();
    currentSelected = this;
    isSelected = true;
    selectedNum = num;
    UpdateVisual();
    Log::Info("[CardPack_num] Selected: {0}", num);
}

void CardPack_num::Deselect() {
    isSelected = false;
    UpdateVisual();
}

void CardPack_num::UpdateVisual() {
    if (backgroundImage) backgroundImage->SetColor(isSelected ? selectedColor : normalColor);
}

void CardPack_num::ResetSelection() {
    for (CardPack_num* button : allInstances) button->Deselect();
    currentSelected = nullptr;
    selectedNum = 1;
    const auto first = std::ranges::find_if(allInstances, [](const CardPack_num* button) { return button->num == 1; });
    if (first != allInstances.end()) (*first)->SelectInternal();
}

// ---- The card-pack cell

void CardPack::Describe(Schema<CardPack>& schema) {
    schema.Optional("Item", &CardPack::Item)
        .Optional("Num", &CardPack::Num)
        .Optional("ItemImage", &CardPack::ItemImage)
        .Handler("OnClickTest", &CardPack::OnClickTest);
}

void CardPack::Set(const std::string& id) {
    m_sID = id;
    ShowPicture(ItemImage ? ItemImage.Get() : GetComponentInChildren<Image>(Inactive::Include).Get(), id);
    GetNode()->SetActive(true);
}

std::string CardPack::PackOfTap() const {
    const std::string pack = Strings::Trim(Item).empty() ? m_sID : Item;
    return pack + " x" + std::to_string(CardPack_num::SelectedNum());
}

void CardPack::OnClickTest() {
    GameSnd::Play("click");
    Log::Info("card pack test: {}", PackOfTap());
}

// ---- The reward preview

void prefabRewardTestitem::Describe(Schema<prefabRewardTestitem>& schema) {
    schema.Optional("ItemImage", &prefabRewardTestitem::ItemImage).Optional("NumText", &prefabRewardTestitem::NumText);
}

void prefabRewardTestitem::Set(const std::string& id, int n) {
    ShowPicture(ItemImage.Get(), id);
    if (NumText) {
        NumText->GetNode()->SetActive(n > 0);
        NumText->SetText(std::to_string(n));
    }
    GetNode()->SetActive(true);
}

// ---- The moving target

void testTarget::Move() {
    const Vec2 to{Random::Range(0.f, G::_RW), Random::Range(0.f, G::_RH)};
    Tween::Move(GetNode(), to, 1).SetDelay(Random::Range(0.f, 0.2f)).OnComplete(this, [this] { Move(); });
}

// ---- The skin finder

void RigGraphicSkinFinder::Describe(Schema<RigGraphicSkinFinder>& schema) {
    schema.Optional("targetSkinName", &RigGraphicSkinFinder::targetSkinName);
}

int RigGraphicSkinFinder::FindRigGraphicsWithSkinName(const std::string& skin) {
    int found = 0;
    for (const Ref<Rig>& rig : Stage::Current().Root()->GetComponentsInChildren<Rig>(Inactive::Include)) {
        if (rig->Skin() != skin) continue;
        ++found;
        const Node* node = rig->GetNode();
        Log::Error("Found RigGraphic in object: {}", node->Name());
        const Node* parent = node->Parent();
        if (!parent) {
            Log::Error("Parent: None");
            continue;
        }
        Log::Error("Parent: {}", parent->Name());
        const Node* above = parent->Parent();
        for (int level = 0; above && level < 2; ++level, above = above->Parent())
            Log::Error("Parent 222: {}", above->Name());
    }
    return found;
}
