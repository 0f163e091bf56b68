#include "game/events/roadrace/uie_RoadBlock.h"

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/ui/effects/nvFlyEffect.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/roadrace/uie_RoadEvent_Main.h"

REGISTER_COMPONENT(uie_RoadBlock, Component);

namespace {
void Play(const std::string& sound) {
    if (const auto main = uie_RoadEvent_Main::inst) main->PlaySound(sound);
}

void ShowIf(const Ref<Node>& node, bool active) {
    if (node) node->SetActive(active);
}
}  // namespace

void uie_RoadBlock::Describe(Schema<uie_RoadBlock>& schema) {
    schema.Field("_rewardItemImage", &uie_RoadBlock::_rewardItemImage)
        .Field("_boxRewardImage", &uie_RoadBlock::_boxRewardImage)
        .Optional("_ItemParticle_Back", &uie_RoadBlock::_ItemParticle_Back)
        .Optional("_BoxParticle_Back", &uie_RoadBlock::_BoxParticle_Back)
        .Field("_rewardUITrans", &uie_RoadBlock::_rewardUITrans)
        .Field("_rewardUITargetTrans", &uie_RoadBlock::_rewardUITargetTrans)
        .Field("_rewardUIImage", &uie_RoadBlock::_rewardUIImage)
        .Field("_rewardUICountText", &uie_RoadBlock::_rewardUICountText)
        .Field("_rewardUINvFlyEffect", &uie_RoadBlock::_rewardUINvFlyEffect)
        .Field("_rewardBoxNvFlyEffect", &uie_RoadBlock::_rewardBoxNvFlyEffect);
}

void uie_RoadBlock::Init(int index, const nvItemPtr& reward, bool box) {
    if (!m_homesSet) {
        m_homesSet = true;
        m_boxHome = _boxRewardImage->GetNode()->AnchoredPosition();
        m_boxScale = _boxRewardImage->GetNode()->Scale();
        m_popupHome = _rewardUITrans->AnchoredPosition();
    }
    blockIndex = index;
    rewardItem = index >= 0 ? reward : nullptr;
    isReward = rewardItem != nullptr;
    isBox = box && isReward;
    // A box that flew off on the last pass of this block comes home.
    ReturnBoxPicture();
    ReturnPopup();
    SetImage(true);
}

void uie_RoadBlock::ReturnBoxPicture() {
    Node* box = _boxRewardImage->GetNode();
    _rewardBoxNvFlyEffect->StopFly(false);
    if (box->Parent() != GetNode()) box->SetParent(GetNode());
    box->SetAnchoredPosition(m_boxHome);
    box->SetScale(m_boxScale);
}

void uie_RoadBlock::ReturnPopup() {
    _rewardUINvFlyEffect->StopFly(false);
    if (_rewardUITrans->Parent() != GetNode()) _rewardUITrans->SetParent(GetNode());
    _rewardUITrans->SetActive(false);
    _rewardUITrans->SetScale(Vec2(1, 1));
    _rewardUITrans->SetAnchoredPosition(m_popupHome);
}

void uie_RoadBlock::SetImage(bool active) {
    const bool shown = active && isReward;
    ShowIf(_ItemParticle_Back, shown && !isBox);
    ShowIf(_BoxParticle_Back, shown && isBox);
    _rewardItemImage->GetNode()->SetActive(shown && !isBox);
    _boxRewardImage->GetNode()->SetActive(shown && isBox);
    if (!shown) return;
    const auto center = nvUIEventCenter::inst();
    const std::string id = rewardItem->xID.AsString();
    nvUIEventCenterCommon::SpritePtr sprite = center ? center->GetCommonSprite(id, true) : nullptr;
    if (!sprite && center) sprite = center->GetRewardSprite(id);
    (isBox ? _boxRewardImage : _rewardItemImage)->SetSprite(sprite);
}

bool uie_RoadBlock::GetReward(Node* boxTarget, Node* flightParent, const std::function<void()>& done) {
    if (!isReward) {
        if (done) done();
        return false;
    }
    const nvItemPtr item = rewardItem;
    isReward = false;
    if (!isBox) {
        // The item goes into its ceremony, which the window opens.
        SetImage(false);
        Play("RoadEventRewardPopup");
        if (done) done();
        return true;
    }
    ShowIf(_BoxParticle_Back, false);
    // Over the walker and the blocks, on its way down the road.
    Node* box = _boxRewardImage->GetNode();
    if (flightParent) box->SetParent(flightParent, true);
    box->SetAsLastSibling();
    _rewardBoxNvFlyEffect->SetFly(boxTarget, Owned(this, [this, done] {
                                      Play("RoadEventRewardCollect");
                                      _boxRewardImage->GetNode()->SetActive(false);
                                      if (done) done();
                                  }));
    Play("RoadEventRewardPopup");
    ActiveGetRewardUI(item);
    // Over the walker, who stands on the block as it rises.
    if (flightParent) _rewardUITrans->SetParent(flightParent, true);
    return true;
}

void uie_RoadBlock::ActiveGetRewardUI(const nvItemPtr& item) {
    if (!item) return;
    const auto center = nvUIEventCenter::inst();
    const std::string id = item->xID.AsString();
    ReturnPopup();
    _rewardUITrans->SetActive(true);
    _rewardUITrans->SetAsLastSibling();
    _rewardUINvFlyEffect->SetSprite(center ? center->GetRewardSprite(id) : nullptr);
    // A box of the event's own shows its contents in its ceremony, not a count.
    const bool eventBox = center && center->IsEventRewardItem(std::string(uie_RoadEvent_Main::kEventName) + "/" + id);
    // The box's ceremony pays its count once, whatever the multiplier: the popup says what is paid.
    const int count = item->xNum.AsInt();
    _rewardUICountText->GetNode()->SetActive(!eventBox && count >= 2);
    _rewardUICountText->SetText(Format("+{0:n0}", count));
    _rewardUINvFlyEffect->SetFly(_rewardUITargetTrans.Get(), Owned(this, [this] { ReturnPopup(); }));
}
