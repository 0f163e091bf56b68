#include "game/events/collect/CollectEventUnclaimed.h"

#include <algorithm>
#include <memory>

#include "engine/animation/Tween.h"
#include "engine/scene/Routine.h"
#include "engine/ui/LayoutSource.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/stores/nvEncryptBitCheck.h"
#include "game/events/collect/CollectEventRun.h"
#include "game/events/collect/CollectEventTables.h"
#include "game/passes/slotCompleteItem.h"
#include "game/player/money/MoneyPanel.h"
#include "game/rewards/RewardQueueManager.h"

namespace CollectEventUnclaimed {

namespace {

void Add(std::vector<Claim>& claims, nvEncryptBitCheck& bits, int no, const nvItemPtr& item) {
    if (!item || item->xID.AsString().empty() || bits.IsSet(no)) return;
    claims.push_back({&bits, no, item});
}

int CountOf(const nvItemPtr& item) {
    return std::max(1, item->xNum.AsInt());
}

bool IsFlying(const Node& root) {
    if (Tween::IsTweening(&root)) return true;
    for (int i = 0; i < root.ChildCount(); ++i)
        if (IsFlying(*root.Child(i))) return true;
    return false;
}

}  // namespace

std::vector<Claim> Collect(const CollectEventRun& run) {
    std::vector<Claim> claims;
    if (!run.HasRow()) return claims;
    const std::vector<CollectStep> steps = run.Steps();
    const int reached = run.Levels().GetNumToLv(run.Num().AsInt())->m_nLv;
    const bool bought = run.IsPassBought();
    for (int k = 0; k < reached && k < std::ssize(steps); ++k) {
        const CollectStep& step = steps[k];
        Add(claims, run.Free(), k + 1, step.Free);
        if (!bought) continue;
        if (!step.Cash.empty()) Add(claims, run.Cash1(), k + 1, step.Cash[0]);
        if (step.Cash.size() > 1) Add(claims, run.Cash2(), k + 1, step.Cash[1]);
    }
    if (!bought || !run.IsMaxLevel()) return claims;
    const std::vector<nvItemPtr> completion = run.CompletionItems();
    for (int i = 0; i < std::ssize(completion); ++i) Add(claims, run.Completion(), i + 1, completion[i]);
    return claims;
}

std::vector<std::pair<std::string, int>> Merged(const std::vector<Claim>& claims) {
    std::vector<std::pair<std::string, int>> merged;
    for (const Claim& claim : claims) {
        const std::string id = claim.Item->xID.AsString();
        const auto same = std::ranges::find(merged, id, &std::pair<std::string, int>::first);
        if (same == merged.end()) {
            merged.emplace_back(id, CountOf(claim.Item));
        } else {
            same->second += CountOf(claim.Item);
        }
    }
    return merged;
}

void Show(Node* group, const std::vector<Claim>& claims) {
    if (!group) return;
    const auto merged = Merged(claims);
    group->SetActive(!merged.empty());
    if (group->ChildCount() == 0) return;
    nvTransform::RecycleChilds<slotCompleteItem>(
        group, merged, [](slotCompleteItem& slot, const auto& pair) { slot.SetItem(pair.first, pair.second); });
    Layout::Rebuild(*group);
}

bool Grant(Component& owner, const std::vector<Claim>& claims, Node* group, MoneyPanel* money,
           std::function<void()> done) {
    std::vector<std::pair<std::string, std::vector<MoneyPanel::GrantResult>>> paid;
    for (const Claim& claim : claims) {
        if (claim.Bits->IsSet(claim.No)) continue;
        claim.Bits->Set(claim.No);
        MoneyPanel::GrantResult grant = MoneyPanel::Grant(claim.Item, 1, true, 10);
        const std::string id = claim.Item->xID.AsString();
        const auto same = std::ranges::find(paid, id, &decltype(paid)::value_type::first);
        if (same == paid.end()) {
            paid.push_back({id, {std::move(grant)}});
        } else {
            same->second.push_back(std::move(grant));
        }
    }
    if (paid.empty()) return false;
    RewardQueueManager::RequestSave();
    if (money) money->SetActive(true);

    Ref<MoneyPanel> panel(money);
    Ref<Node> slots(group);
    owner.StartRoutine([paid = std::move(paid), panel, slots, done = std::move(done)]() -> Routine {
        co_await RealSeconds(FlyStartSec);
        for (size_t i = 0; i < paid.size(); ++i) {
            if (i > 0) co_await RealSeconds(FlyStepSec);
            Node* slot =
                slots && static_cast<int>(i) < slots->ChildCount() ? slots->Child(static_cast<int>(i)) : nullptr;
            const Vec2 from = slot ? slot->Position() : Vec2{};
            if (slot) slot->SetActive(false);
            for (const MoneyPanel::GrantResult& grant : paid[i].second) {
                if (panel) {
                    panel->AddPaid(grant, from);
                } else {
                    RewardHold::Release(grant.listHold);
                }
            }
        }
        co_await RealSeconds(FlyMinSec);
        float waited = 0;
        while (panel && IsFlying(*panel->GetNode()) && waited < FlyMaxSec) {
            co_await RealSeconds(FlyPollSec);
            waited += FlyPollSec;
        }
        if (done) done();
    });
    return true;
}

}  // namespace CollectEventUnclaimed
