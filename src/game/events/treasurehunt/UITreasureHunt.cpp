#include "game/events/treasurehunt/UITreasureHunt.h"

#include <algorithm>
#include <utility>

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/language/nvLangMng.h"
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
        .Handler("OnClickMore", &UITreasureHunt::OnClickMore);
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
    UIGroup->SetActive(true);
    AllClearGroup->SetActive(false);
    CollectTap->SetActive(m_onClearWaitRewardFlag);
    if (m_onSerem) return;  // A clear under way keeps its gate and its animations.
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
            label->GetComponent<Label>()->SetText(Format("x{0}", reward->xNum.AsInt()));
        // The last boxes stand out: the final gate's most of all.
        box->SetScale(n == count - 1 ? 1.25f : n == count - 2 && count > 2 ? 1.1f : 1.f);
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
    if (!gate || m_onSerem || m_onShakeAnim || m_earning > 0 || gate->AllFound()) return;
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
        Tween::ShakePosition(GateArea.Get(), {7, 7}, 0.5f);
        co_await Seconds(0.5f);
        m_onShakeAnim = false;
        GateClear();
    });
}

void UITreasureHunt::GateClear() {
    ui_TreasureHunt_Main* main = Main();
    for (const Ref<Node>& child : BlockLayer->ChildrenSnapshot()) child->SetActive(false);
    const nvItemPtr reward = main->GateReward(main->GateIndex());
    Inside->SetActive(true);
    if (reward) InsideReward->SetSprite(main->GetSprite(reward->xID.AsString()));
    // The wall stands over the inner room and slides down to show the reward.
    Wall->SetActive(true);
    Wall->SetAnchoredPosition({0, 0});
    main->PlaySound("4_Bone_Break_38");
    Tween::AnchoredMoveY(Wall.Get(), -GateArea->Size().y * 1.05f, kWallSeconds).OnComplete(this, [this] {
        Wall->SetActive(false);
        if (auto* main = Main()) main->Vibration("TreasureFound");
    });
    TouchText->SetText(nvLangMng::GetText("NVEVENT_TEXT_TOUCHTOGET", ""));
    Tween::DelayedCall(this, kCollectDelay, [this] {
        TouchGroup->SetActive(true);
        CollectTap->SetActive(true);
        m_onClearWaitRewardFlag = true;
    });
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
    main->PlaySound("5_SFX_Confetti_Explosion_Bright_3");
    const Ref<Node> box = InsideReward->GetNode();
    Tween::AnchoredJump(box.Get(), box->AnchoredPosition() + Vec2{0, 50}, 60, 1, 0.75f).OnComplete(this, [this, box] {
        if (auto* main = Main()) main->PlaySound("6_SFX_Cash_Register_Buy_Click_1");
        Tween::Scale(box.Get(), 0.f, 0.25f).SetEase(Ease::InBack).OnComplete(this, [box] {
            box->SetScale(1.f);
            box->SetAnchoredPosition({0, 0});
        });
    });
    if (!main->Collect(Owned(this, [this] { AfterCollect(); }), true)) {
        m_onSerem = false;
        return;
    }
    SetRewardBox();
    Tween::DelayedCall(this, kCollectDelay, [this] {
        if (auto* main = Main()) main->ReleaseReward();
    });
}

void UITreasureHunt::AfterCollect() {
    ui_TreasureHunt_Main* main = Main();
    if (!main) return;
    if (main->IsAllClear()) {
        m_onSerem = false;
        Inside->SetActive(false);
        SetGauge(false);
        SetProgress();
        return;
    }
    // A zoom through the opened gate into the next one.
    Tween::Scale(GateArea.Get(), 1.6f, kZoomSeconds / 2).OnComplete(this, [this] {
        m_onSerem = false;
        GateArea->SetScale(0.75f);
        if (SetProgress()) SetRewardBox();
        SetGauge(true);
        Tween::Scale(GateArea.Get(), 1.f, kZoomSeconds / 2).SetEase(Ease::OutBack);
    });
}

void UITreasureHunt::AllClear() {
    ui_TreasureHunt_Main* main = Main();
    AllClearGroup->SetActive(true);
    // The theme's chest stands in the last gate's room, and the cat smiles at it.
    for (const Ref<Node>& child : BlockLayer->ChildrenSnapshot()) child->SetActive(false);
    Inside->SetActive(true);
    InsideReward->SetSprite(main->GetSprite("treasurehunt_poster"));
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

void UITreasureHunt::OnClickMore() {
    if (emain && UIEvent_CanClose()) emain->OnClickOpenGamePlay();
}
