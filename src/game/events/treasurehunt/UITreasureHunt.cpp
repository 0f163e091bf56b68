#include "game/events/treasurehunt/UITreasureHunt.h"

#include <algorithm>
#include <utility>

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/render/Effects.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/ui/motion/nvFloating.h"
#include "framework/ui/widgets/nvGauge.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/treasurehunt/ui_TreasureHunt_Main.h"

REGISTER_COMPONENT(UITreasureHunt, nvUIEventPlay);

namespace {
/// The side of the gate's grid area, in units.
constexpr float kGateSide = 480;
/// The largest cell: a small grid is not drawn bigger than this.
constexpr float kMaxCell = 96;
}  // namespace

void UITreasureHunt::Describe(Schema<UITreasureHunt>& schema) {
    schema.Field("GateArea", &UITreasureHunt::GateArea)
        .Field("BlockLayer", &UITreasureHunt::BlockLayer)
        .Field("ItemLayer", &UITreasureHunt::ItemLayer)
        .Field("EarnLayer", &UITreasureHunt::EarnLayer)
        .Field("BlockTemplate", &UITreasureHunt::BlockTemplate)
        .Field("ItemTemplate", &UITreasureHunt::ItemTemplate)
        .Field("Wall", &UITreasureHunt::Wall)
        .Field("Inside", &UITreasureHunt::Inside)
        .Field("InsideReward", &UITreasureHunt::InsideReward)
        .Field("InsideRoom", &UITreasureHunt::InsideRoom)
        .Field("InsideGradient", &UITreasureHunt::InsideGradient)
        .Field("ClearLayer", &UITreasureHunt::ClearLayer)
        .Field("CollectTap", &UITreasureHunt::CollectTap)
        .Field("CatImage", &UITreasureHunt::CatImage)
        .Field("CatItems", &UITreasureHunt::CatItems)
        .Field("SilhouetteTemplate", &UITreasureHunt::SilhouetteTemplate)
        .Field("RewardRow", &UITreasureHunt::RewardRow)
        .Field("RewardTemplate", &UITreasureHunt::RewardTemplate)
        .Field("AllClearGroup", &UITreasureHunt::AllClearGroup)
        .Field("UIGroup", &UITreasureHunt::UIGroup)
        .Field("TouchText", &UITreasureHunt::TouchText)
        .Field("TouchGroup", &UITreasureHunt::TouchGroup)
        .Field("GateText", &UITreasureHunt::GateText)
        .Field("Gauge", &UITreasureHunt::Gauge)
        .Handler("OnClickBackGround", &UITreasureHunt::OnClickBackGround)
        .Handler("OnClickFinish", &UITreasureHunt::OnClickFinish)
        .Handler("OnBackKeyClicked", &UITreasureHunt::OnClickFinish)
        .Handler("OnClickMore", &UITreasureHunt::OnClickMore)
        .Handler("OnClickTuto", &UITreasureHunt::OnClickTuto);
}

ui_TreasureHunt_Main* UITreasureHunt::Main() const {
    return dynamic_cast<ui_TreasureHunt_Main*>(emain.Get());
}

void UITreasureHunt::UIEvent_Create() {
    if (inst && inst.Get() != this) return;
    inst = this;
    BlockTemplate->SetActive(false);
    ItemTemplate->SetActive(false);
    SilhouetteTemplate->SetActive(false);
    RewardTemplate->SetActive(false);
    // The gauge runs in hundredths of the theme; its label counts the gates.
    m_gaugeLabel = std::exchange(Gauge->GaugeText, nullptr);
}

void UITreasureHunt::UIEvent_Open() {
    show();
    CheckOnEnable();
}

void UITreasureHunt::CheckOnEnable() {
    ui_TreasureHunt_Main* main = Main();
    if (!main || !main->ExistEvent()) {
        if (const auto center = nvUIEventCenter::inst())
            center->SendLog(ui_TreasureHunt_Main::kLogCode, "cTreasureHuntEvent == null");
        return Close();
    }
    ShowUIGroup(true);
    AllClearGroup->SetActive(false);
    CollectTap->SetActive(m_onClearWaitRewardFlag);
    if (m_onSerem) return;  // A clear under way keeps its gate and its animations.
    CatImage->GetNode()->SetActive(true);
    for (const Ref<Node>& child : EarnLayer->ChildrenSnapshot()) child->DestroyNow();
    if (SetProgress()) {
        InitRewardBox();
        SetRewardBox();
    }
    SetGauge(true);
}

bool UITreasureHunt::SetProgress() {
    ui_TreasureHunt_Main* main = Main();
    TreasureHuntGate* gate = main->SetupGate();
    if (!gate) {
        if (main->IsAllClear() && !main->IsFinish()) {
            AllClear();
        } else if (main->IsAllClear()) {
            // The theme ended, but a kill came before its repeat or its end began: closing asks for it again.
            Close();
        }
        return false;
    }
    if (m_builtIndex != main->GateIndex() || BlockLayer->ChildCount() == 0 || gate->AllFound()) BuildGate();
    if (!main->CurrentCat()) {
        if (const auto center = nvUIEventCenter::inst())
            center->SendLog(ui_TreasureHunt_Main::kLogCode,
                            Format("treasurehunt : cat is null  - curGateLevelIndex {0}", main->GateIndex()));
        return false;
    }
    // Items that a kill left uncovered but not yet found are found now, without their flight.
    for (const int item : main->RecordFinds()) Earn(item, false);
    CheckGateClear();
    return true;
}

float UITreasureHunt::Cell() const {
    const TreasureHuntGate* gate = Main() ? Main()->CurrentGate() : nullptr;
    if (!gate) return kMaxCell;
    return std::min(kMaxCell, kGateSide / static_cast<float>(std::max(gate->Columns(), gate->Rows())));
}

Ref<Node> UITreasureHunt::BlockNode(int x, int y) const {
    return BlockLayer->Find(Format("block_{0}_{1}", x, y));
}

void UITreasureHunt::BuildGate() {
    ui_TreasureHunt_Main* main = Main();
    TreasureHuntGate* gate = main->CurrentGate();
    m_builtIndex = main->GateIndex();
    Tween::KillAll(GateArea.Get());
    for (const Ref<Node>& child : BlockLayer->ChildrenSnapshot()) child->DestroyNow();
    for (const Ref<Node>& child : ItemLayer->ChildrenSnapshot()) child->DestroyNow();
    const float cell = Cell();
    const Vec2 size{cell * static_cast<float>(gate->Columns()), cell * static_cast<float>(gate->Rows())};
    GateArea->SetSize(size);
    Wall->SetActive(false);
    Inside->SetActive(false);
    TouchGroup->SetActive(false);
    GateText->SetText(Format("{0}/{1}", m_builtIndex + 1, main->GateCount()));
    for (int y = 0; y < gate->Rows(); ++y)
        for (int x = 0; x < gate->Columns(); ++x) {
            const Ref<Node> block = BlockTemplate->Clone(BlockLayer.Get());
            block->SetName(Format("block_{0}_{1}", x, y));
            block->SetAnchors({0, 0}, {0, 0});
            block->SetSize({cell, cell});
            block->SetAnchoredPosition({cell * (static_cast<float>(x) + 0.5f), cell * (static_cast<float>(y) + 0.5f)});
            if (const Ref<Node> picture = block->FindDeep("Picture"))
                picture->GetComponent<Image>()->SetSprite(main->GetSprite(gate->Picture(x, y)));
            block->SetActive(gate->IsCovered(x, y));
            if (const auto button = block->GetComponent<Button>())
                button->OnClick.Subscribe(this, [this, x, y] { OnClickBlock(x, y); });
        }
    const std::vector<TreasureHuntGateItem>& items = gate->Items();
    for (int n = 0; n < static_cast<int>(items.size()); ++n) {
        const TreasureHuntGateItem& item = items[n];
        const Ref<Node> node = ItemTemplate->Clone(ItemLayer.Get());
        node->SetName(Format("item_{0}", n));
        node->SetAnchors({0, 0}, {0, 0});
        const Vec2 footprint{cell * static_cast<float>(item.size.width), cell * static_cast<float>(item.size.height)};
        node->SetSize(footprint * 0.74f);
        node->SetAnchoredPosition({cell * static_cast<float>(item.X(gate->Columns())) + footprint.x / 2,
                                   cell * static_cast<float>(item.Y(gate->Columns())) + footprint.y / 2});
        if (const Ref<Node> picture = node->FindDeep("Picture"))
            picture->GetComponent<Image>()->SetSprite(main->GetSprite("item_" + item.id));
        node->SetActive(item.position >= 0 && !item.found);
    }
    BuildCat();
}

void UITreasureHunt::BuildCat() {
    ui_TreasureHunt_Main* main = Main();
    const CTreasureHuntCat* cat = main->CurrentCat();
    for (const Ref<Node>& child : CatItems->ChildrenSnapshot())
        if (child != SilhouetteTemplate) child->DestroyNow();
    m_silhouettes.clear();
    m_links.clear();
    if (!cat) return;
    m_catName = cat->id;
    CatImage->SetSprite(main->GetSprite(m_catName));
    for (const std::string& id : cat->items) {
        const Ref<Node> node = SilhouetteTemplate->Clone(CatItems.Get());
        node->SetName(Format("silhouette_{0}", m_silhouettes.size()));
        node->SetActive(true);
        if (const Ref<Node> shadow = node->FindDeep("Shadow"))
            shadow->GetComponent<Image>()->SetSprite(main->GetSprite("item_" + id));
        if (const Ref<Node> filled = node->FindDeep("Filled")) {
            filled->GetComponent<Image>()->SetSprite(main->GetSprite("item_" + id));
            filled->SetActive(false);
        }
        m_silhouettes.push_back(node);
    }
    // Each item flies to the first silhouette of its kind that no other item has taken.
    TreasureHuntGate* gate = main->CurrentGate();
    std::vector<bool> linked(cat->items.size(), false);
    for (const TreasureHuntGateItem& item : gate->Items()) {
        int target = -1;
        for (int s = 0; s < static_cast<int>(cat->items.size()) && target < 0; ++s) {
            const CTreasureHuntItem* kind = main->TreasureHuntEventManager().Item(cat->items[s]);
            if (!linked[s] && kind && kind->kind == item.kind) target = s;
        }
        if (target >= 0) linked[target] = true;
        m_links.push_back(target);
        if (item.found && target >= 0) m_silhouettes[target]->FindDeep("Filled")->SetActive(true);
    }
}

void UITreasureHunt::InitRewardBox() {
    ui_TreasureHunt_Main* main = Main();
    const CTreasureHuntEvent* event = main->CurrentEvent();
    for (const Ref<Node>& child : RewardRow->ChildrenSnapshot())
        if (child != RewardTemplate) child->DestroyNow();
    if (!event) return;
    const int count = static_cast<int>(event->xReward.size());
    for (int n = 0; n < count; ++n) {
        const Ref<Node> box = RewardTemplate->Clone(RewardRow.Get());
        box->SetName(Format("reward_{0}", n));
        box->SetActive(true);
        const nvItemPtr& reward = event->xReward[n];
        if (const Ref<Node> icon = box->FindDeep("icon"))
            icon->GetComponent<Image>()->SetSprite(main->GetSprite(reward->xID.AsString()));
        if (const Ref<Node> label = box->FindDeep("label"))
            label->GetComponent<Label>()->SetText(Format("x{0:n0}", reward->xNum.AsInt()));
        // The last boxes stand out: the final gate's most of all.
        box->SetScale(n == count - 1 ? 1.25f : n == count - 2 ? 1.1f : 1.f);
    }
}

void UITreasureHunt::SetRewardBox() {
    ui_TreasureHunt_Main* main = Main();
    const int index = main->GateIndex();
    for (int n = 0;; ++n) {
        const Ref<Node> box = RewardRow->Find(Format("reward_{0}", n));
        if (!box) break;
        if (const Ref<Node> done = box->FindDeep("Done")) done->SetActive(n < index);
        if (const Ref<Node> current = box->FindDeep("Current")) current->SetActive(n == index);
    }
    StartEffect();
}

void UITreasureHunt::StartEffect() {
    m_effect.Stop();
    m_effect = StartRoutine([this]() -> Routine {
        co_await Seconds(1);
        for (int kind = 0;; kind = (kind + 1) % 2) {
            const int earned = Main() ? Main()->GateIndex() : 0;
            for (int n = earned;; ++n) {
                const Ref<Node> box = RewardRow->Find(Format("reward_{0}", n));
                if (!box) break;
                if (kind == 0) {
                    Tween::PunchScale(box.Get(), {0.12f, 0.12f}, 0.4f);
                } else {
                    Tween::PunchPosition(box.Get(), {0, 10}, 0.4f, 4);
                    co_await Seconds(0.05f);
                }
            }
            co_await Seconds(kTypeChangeTime);
        }
    });
}

void UITreasureHunt::SetGauge(bool fast) {
    ui_TreasureHunt_Main* main = Main();
    if (!main) return;
    Gauge->GaugeMax = 100;
    Gauge->SetGauge(main->GetGaugePercent(), fast);
    if (m_gaugeLabel)
        m_gaugeLabel->SetText(Format("{0}/{1}", std::min(main->GateIndex(), main->GateCount()), main->GateCount()));
}

void UITreasureHunt::OnClickBlock(int x, int y) {
    ui_TreasureHunt_Main* main = Main();
    TreasureHuntGate* gate = main ? main->CurrentGate() : nullptr;
    // Nothing is spent while items fly, the gate opens or a clear runs.
    if (!gate || m_onSerem || m_onShakeAnim || m_onWallDownAnim || m_earning > 0 || gate->AllFound()) return;
    const ui_TreasureHunt_Main::DigResult dig = main->Dig(x, y);
    if (!dig.paid) return;
    if (const Ref<Node> block = BlockNode(x, y)) {
        main->PlaySound("1_Bone_Break_40");
        main->Vibration("PickBlock");
        const Ref<Node> puff = block;
        Tween::Scale(puff.Get(), 1.2f, 0.12f).OnComplete(this, [puff] {
            puff->SetScale(1.f);
            puff->SetActive(false);
        });
    }
    for (const int item : dig.found) Earn(item, true);
    if (dig.found.empty()) SetGauge(false);
}

void UITreasureHunt::Earn(int item, bool anim) {
    ui_TreasureHunt_Main* main = Main();
    const Ref<Node> node = ItemLayer->Find(Format("item_{0}", item));
    const int target = item < static_cast<int>(m_links.size()) ? m_links[item] : -1;
    const Ref<Node> silhouette = target >= 0 ? m_silhouettes[target] : Ref<Node>();
    const auto fill = [silhouette] {
        if (!silhouette) return;
        const Ref<Node> filled = silhouette->FindDeep("Filled");
        filled->SetActive(true);
        Tween::PunchScale(filled.Get(), {0.3f, 0.3f}, 0.3f);
    };
    if (!anim || !node || !silhouette) {
        fill();
        if (node) node->SetActive(false);
        return;
    }
    ++m_earning;
    node->SetActive(true);
    node->SetParent(EarnLayer.Get(), true);
    main->PlaySound("2_SFX_Player_Collect_Boxy_1");
    Tween::Scale(node.Get(), 1.2f, 0.5f).SetEase(Ease::OutBack).OnComplete(this, [this, node, silhouette, fill] {
        Tween::Move(node.Get(), silhouette->Position(), kFlySeconds)
            .SetEase(Ease::InQuad)
            .OnComplete(this, [this, node, fill] {
                node->SetActive(false);
                fill();
                if (auto* main = Main()) {
                    main->PlaySound("3_SFX_Pop_Bubble_Single_2");
                    CatImage->SetSprite(main->GetSprite(m_catName + "_s"));
                }
                const Ref<Node> cat = CatImage->GetNode();
                Tween::PunchPosition(cat.Get(), {0, 6}, 0.5f).OnComplete(this, [this] {
                    auto* main = Main();
                    const TreasureHuntGate* gate = main ? main->CurrentGate() : nullptr;
                    if (gate && m_earning == 0 && !gate->AllFound()) CatImage->SetSprite(main->GetSprite(m_catName));
                });
                AfterEarn();
            });
    });
}

void UITreasureHunt::AfterEarn() {
    --m_earning;
    CheckGateClear();
    SetGauge(false);
}

void UITreasureHunt::CheckGateClear() {
    ui_TreasureHunt_Main* main = Main();
    TreasureHuntGate* gate = main ? main->CurrentGate() : nullptr;
    if (!gate || m_earning > 0 || m_onSerem || !gate->AllFound()) return;
    NextLevel();
}

void UITreasureHunt::NextLevel() {
    ui_TreasureHunt_Main* main = Main();
    m_onSerem = true;
    m_onShakeAnim = true;
    // The reward is recorded before anything moves: a kill from here on opens the same gate again.
    main->OpenGate();
    const std::vector<TreasureHuntRules::Cell> left = main->CurrentGate()->CoveredCells();
    const int cells = std::max(1, main->CurrentGate()->Columns() * main->CurrentGate()->Rows());
    StartRoutine([this, left, cells]() -> Routine {
        for (const TreasureHuntRules::Cell& cell : left) {
            if (const Ref<Node> block = BlockNode(cell.x, cell.y)) {
                if (auto* main = Main()) main->PlaySound("1_Bone_Break_40");
                Tween::Scale(block.Get(), 0.f, 0.15f);
            }
            co_await Seconds(kRemoveAnimTime / static_cast<float>(cells));
        }
        if (auto* main = Main()) main->Vibration("TreasureOpen");
        ScreenShakeEffect([this] {
            m_onShakeAnim = false;
            WallDownAnim();
            GateClear();
        });
    });
}

void UITreasureHunt::ScreenShakeEffect(std::function<void()> done) {
    // The gate's frame and the gauge above it shake together, hard and then gently for a while longer.
    constexpr float kDelay = 0.5f, kFirst = 0.5f, kAfter = 2.f;
    constexpr int kVibrato = 10;
    constexpr float kRandomness = 90;
    const Ref<Node> background(GateArea->Parent()), box = UIGroup;
    Tween::ShakePosition(background.Get(), {7, 7}, kFirst, kVibrato, kRandomness)
        .SetDelay(kDelay)
        .OnComplete(this,
                    [background] { Tween::ShakePosition(background.Get(), {5, 5}, kAfter, kVibrato, kRandomness); });
    Tween::ShakePosition(box.Get(), {7, 7}, kFirst, kVibrato, kRandomness)
        .SetDelay(kDelay)
        .OnComplete(this, [box, done = std::move(done)] {
            if (done) done();
            Tween::ShakePosition(box.Get(), {5, 5}, kAfter, kVibrato, kRandomness);
        });
}

void UITreasureHunt::WallDownAnim() {
    ui_TreasureHunt_Main* main = Main();
    m_onWallDownAnim = true;
    // The wall stands over the inner room and slides down out of the gate to show the reward.
    Wall->SetActive(true);
    Wall->SetAnchoredPosition({0, 0});
    main->PlaySound("4_Bone_Break_38");
    Tween::AnchoredMoveY(Wall.Get(), -GateArea->Size().y * 1.5f, kWallSeconds).OnComplete(this, [this] {
        if (auto* main = Main()) main->Vibration("TreasureFound");
        Wall->SetActive(false);
        m_onWallDownAnim = false;
    });
    TouchText->SetText(nvLangMng::GetText("NVEVENT_TEXT_TOUCHTOGET", ""));
}

void UITreasureHunt::ShowUIGroup(bool show) {
    // Faded rather than switched off, so that the window keeps its layout and the gate does not move under the zoom.
    const auto group = UIGroup->GetOrAddComponent<CanvasGroup>();
    group->SetAlpha(show ? 1.f : 0.f);
    group->SetBlocksRaycasts(show);
}

bool UITreasureHunt::IsLastGate() const {
    const ui_TreasureHunt_Main* main = Main();
    return main && main->GateIndex() + 1 >= main->GateCount();
}

void UITreasureHunt::GateClear() {
    ui_TreasureHunt_Main* main = Main();
    for (const Ref<Node>& child : BlockLayer->ChildrenSnapshot()) child->SetActive(false);
    const nvItemPtr reward = main->GateReward(main->GateIndex());
    Inside->SetActive(true);
    if (InsideRoom) InsideRoom->SetActive(true);
    if (InsideGradient) InsideGradient->SetOffset(1);
    if (reward) InsideReward->SetSprite(main->GetSprite(reward->xID.AsString()));
    InsideReward->GetNode()->SetActive(true);
    const bool last = IsLastGate();
    // The theme's last reward floats in its room; the others stand still.
    if (last) InsideReward->GetNode()->GetOrAddComponent<nvFloating>()->SetRottaionSpeed(0);
    if (const auto floating = InsideReward->GetNode()->GetComponent<nvFloating>()) floating->SetEnabled(last);
    if (last) {
        // The last room's picture goes over the gate with its wall still on the way down; the room itself stays
        // behind it with only the reward, for the zoom to open onto.
        const Ref<Node> copy = CopyCurGate(true);
        if (const Ref<Node> gate = copy->Find(GateArea->Name()))
            if (const Ref<Node> wall = gate->Find(Wall->Name())) {
                wall->SetActive(true);
                Tween::AnchoredMoveY(wall.Get(), -GateArea->Size().y * 1.5f, kWallSeconds);
            }
    }
    Tween::DelayedCall(this, kCollectDelay, [this, last] {
        if (!last) {
            TouchGroup->SetActive(true);
            CollectTap->SetActive(true);
            m_onClearWaitRewardFlag = true;
            return;
        }
        // The last room comes through its gate, and the gauge and the cat make way for it, before its reward can
        // be taken.
        for (const Ref<Node>& child : EarnLayer->ChildrenSnapshot()) child->DestroyNow();
        ShowUIGroup(false);
        GateAnim(kZoomSeconds, [this] {
            TouchGroup->SetActive(true);
            CollectTap->SetActive(true);
            for (const Ref<Node>& child : ClearLayer->ChildrenSnapshot()) child->DestroyNow();
            ClearLayer->SetScale(1.f);
            CatImage->GetNode()->SetActive(false);
            m_onClearWaitRewardFlag = true;
        });
    }).SetUnscaled();
}

void UITreasureHunt::OnClickBackGround() {
    CollectTap->SetActive(false);
    if (!m_onSerem || !m_onClearWaitRewardFlag) return;
    m_onClearWaitRewardFlag = false;
    OnClickAfterGateClear();
}

void UITreasureHunt::OnClickAfterGateClear() {
    ui_TreasureHunt_Main* main = Main();
    TouchGroup->SetActive(false);
    RemoveRewardBoxAnim();
    if (!main->Collect(Owned(this, [this] { AfterCollect(); }), true)) {
        m_onSerem = false;
        return;
    }
    SetRewardBox();
    Tween::DelayedCall(this, kCollectDelay, [this] {
        if (auto* main = Main()) main->ReleaseReward();
    });
}

void UITreasureHunt::RemoveRewardBoxAnim() {
    ui_TreasureHunt_Main* main = Main();
    const Ref<Node> box = InsideReward->GetNode();
    if (const auto floating = box->GetComponent<nvFloating>()) floating->SetEnabled(false);
    Tween::KillAll(box.Get(), true);
    box->SetAnchoredPosition({0, 0});
    Tween::ShakePosition(box.Get(), {10, 10}, 0.3f).SetEase(Ease::OutSine);
    main->PlaySound("5_SFX_Confetti_Explosion_Bright_3");
    Tween::AnchoredJump(box.Get(), Vec2{0, 50}, 1, 1, 0.75f).OnComplete(this, [this, box] {
        if (auto* main = Main()) main->PlaySound("6_SFX_Cash_Register_Buy_Click_1");
        Tween::Scale(box.Get(), 0.f, 0.25f).SetEase(Ease::InBack, 1.5f).OnComplete(this, [box] {
            box->SetActive(false);
            box->SetScale(1.f);
            box->SetAnchoredPosition({0, 0});
        });
    });
}

void UITreasureHunt::FadeInsideGate(float seconds) {
    FadeInsideGate(InsideGradient.Get(), seconds);
}

void UITreasureHunt::FadeInsideGate(GradientEffect* gradient, float seconds) {
    if (!gradient) return;
    // The room's shade sweeps across it until none of it is left.
    Tween::KillAll(gradient);
    gradient->SetOffset(1);
    Tween::Value(gradient, 1, -1, seconds, [target = Ref<GradientEffect>(gradient)](float offset) {
        if (target) target->SetOffset(offset);
    });
}

Ref<Node> UITreasureHunt::CopyCurGate(bool isLast) {
    // A still picture of the opened gate and its cat over the screen, which the zoom carries away while the next
    // gate is built under it.
    for (const Ref<Node>& child : ClearLayer->ChildrenSnapshot()) child->DestroyNow();
    Node* frame = GateArea->Parent();
    const Ref<Node> copy = frame->Clone(ClearLayer.Get());
    copy->SetName(frame->Name() + "_Clone");
    nvTransform::CopyWorldTransform(frame, copy.Get());
    // Only the room goes with the zoom: as it fades, the next gate shows through it.
    const Ref<Node> gate = copy->Find(GateArea->Name());
    for (const Ref<Node>& child : copy->ChildrenSnapshot()) child->SetActive(child == gate);
    // The last gate keeps its wall in the picture too: the wall slides off it as it grows.
    if (gate)
        for (const Ref<Node>& child : gate->ChildrenSnapshot())
            child->SetActive(child->Name() == Inside->Name() || (isLast && child->Name() == Wall->Name()));
    if (const Ref<Node> room = copy->FindDeep("Room"))
        FadeInsideGate(room->GetComponent<GradientEffect>().Get(), kZoomSeconds);
    const Ref<Node> cat = CatImage->GetNode()->Clone(ClearLayer.Get());
    cat->SetName(CatImage->GetNode()->Name() + "_Clone");
    // The cat fills its own frame; in the clear layer it keeps its own size instead of filling the layer.
    cat->SetAnchors({0.5f, 0}, {0.5f, 0});
    cat->SetSize(CatImage->GetNode()->Size());
    nvTransform::CopyWorldTransform(CatImage->GetNode(), cat.Get());
    return copy;
}

void UITreasureHunt::GateAnim(float seconds, std::function<void()> done) {
    // The screen comes in from a little farther while the old gate grows past the viewer.
    UIGroup->SetScale(0.75f);
    Tween::Scale(UIGroup.Get(), 1.f, seconds);
    Tween::KillAll(ClearLayer.Get(), true);
    ClearLayer->SetScale(1.f);
    Tween::Scale(ClearLayer.Get(), kZoomScale, seconds)
        .SetEase(Ease::Linear)
        .OnComplete(this, [done = std::move(done)] {
            if (done) done();
        });
}

float UITreasureHunt::InsideFade() const {
    return InsideGradient ? InsideGradient->Offset() : 1.f;
}

void UITreasureHunt::AfterCollect() {
    ui_TreasureHunt_Main* main = Main();
    if (!main) return;
    if (main->IsAllClear()) {
        m_onSerem = false;
        ShowUIGroup(true);
        CatImage->GetNode()->SetActive(true);
        Inside->SetActive(false);
        SetGauge(false);
        SetProgress();
        return;
    }
    // A zoom through the opened gate, its room fading on the way, into the next one, which is built at once under it.
    // The gauge stays out of the way until the next gate has come.
    for (const Ref<Node>& child : EarnLayer->ChildrenSnapshot()) child->DestroyNow();
    ShowUIGroup(false);
    CopyCurGate(false);
    if (SetProgress()) SetRewardBox();
    SetGauge(true);
    GateAnim(kZoomSeconds, [this] {
        ShowUIGroup(true);
        m_onSerem = false;
        for (const Ref<Node>& child : ClearLayer->ChildrenSnapshot()) child->DestroyNow();
        ClearLayer->SetScale(1.f);
        // A gate that a kill left with every item found opens now that the way is clear.
        CheckGateClear();
    });
}

void UITreasureHunt::AllClear() {
    ui_TreasureHunt_Main* main = Main();
    AllClearGroup->SetActive(true);
    // The theme's chest stands in the last gate's room, and the cat smiles at it.
    for (const Ref<Node>& child : BlockLayer->ChildrenSnapshot()) child->SetActive(false);
    Inside->SetActive(true);
    InsideReward->SetSprite(main->GetSprite("treasurehunt_poster"));
    InsideReward->GetNode()->SetActive(true);
    if (InsideGradient) InsideGradient->SetOffset(1);
    if (!m_catName.empty()) CatImage->SetSprite(main->GetSprite(m_catName + "_s"));
    main->PlayCommonSound("complete");
    m_onSerem = true;
    Tween::DelayedCall(this, 2.5f, [this] {
        m_onSerem = false;
        AllClearGroup->SetActive(false);
        if (auto* main = Main()) main->OnAllClearEvent();
        m_builtIndex = -1;
        Close();
    });
}

bool UITreasureHunt::UIEvent_CanClose() {
    return !m_onSerem && m_earning == 0;
}

void UITreasureHunt::UIEvent_Close() {
    if (emain && emain->IsFinish()) Finish();
}

void UITreasureHunt::OnBackKeyClicked() {
    OnClickFinish();
}

void UITreasureHunt::OnClickFinish() {
    if (!UIEvent_CanClose()) return;
    OnClose();
}

void UITreasureHunt::OnClickTuto() {
    if (emain) emain->OnClickOpenTutorial();
}

void UITreasureHunt::OnClickMore() {
    if (emain && UIEvent_CanClose()) emain->OnClickOpenGamePlay();
}
