// clang-format off
#pragma clang diagnostic ignored "-Wunused-private-field"
#include "game/player/money/MoneyPanel.h"
#include "game/player/money/EffectPoint.h"
#include "game/player/money/EnergyCounter.h"
#include "game/player/money/ItemButton.h"
#include "game/player/money/MoneyCookie.h"
#include "game/player/money/MoneyCounter.h"
#include "game/player/money/MoneyDiamond.h"
#include "game/player/money/MoneyEnergy.h"
#include "game/player/money/MoneyEventEnergy.h"
#include "game/player/money/MoneyGold.h"
#include "game/player/money/MoneyStar.h"
#include "game/player/money/SlideAway.h"
#include "game/player/money/btnInventory.h"
#include "game/player/money/btnUIEventItem.h"
#include "game/player/money/grpNum.h"
#include <stdexcept>
#include <type_traits>
#define WEAK __attribute__((weak))
template <class T> [[maybe_unused]] static T Nothing() {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_void_v<T>) return;
    else if constexpr (!requires { sizeof(V); V(); }) throw std::logic_error(__PRETTY_FUNCTION__);
    else if constexpr (std::is_reference_v<T>) { static V* value = new V(); return *value; }
    else return V();
}
WEAK auto MoneyPanel::GrantResult::Merge(const GrantResult &) -> void { return Nothing<void>(); }
WEAK auto MoneyPanel::Describe(Schema<MoneyPanel> &) -> void { return Nothing<void>(); }
WEAK auto MoneyPanel::Add(const std::string &, int, Vec2, int, bool) -> void { return Nothing<void>(); }
WEAK auto MoneyPanel::Add(const nvItemPtr &, Vec2, int, bool) -> void { return Nothing<void>(); }
WEAK auto MoneyPanel::AddPaid(const GrantResult &, Vec2) -> void { return Nothing<void>(); }
WEAK auto MoneyPanel::Grant(const std::string &, int, int, bool, float) -> GrantResult { return Nothing<GrantResult>(); }
WEAK auto MoneyPanel::Grant(const nvItemPtr &, int, bool, float) -> GrantResult { return Nothing<GrantResult>(); }
WEAK auto MoneyPanel::IsDeferredReward(const std::string &) -> bool { return Nothing<bool>(); }
WEAK auto MoneyPanel::OnCallBackItem(int) -> bool { return Nothing<bool>(); }
WEAK auto EffectPoint::Describe(Schema<EffectPoint> &) -> void { return Nothing<void>(); }
WEAK auto EffectPoint::Set() -> void { return Nothing<void>(); }
WEAK auto EffectPoint::Effect(Vec2, int) -> void { return Nothing<void>(); }
WEAK auto MoneyCounter::Describe(Schema<MoneyCounter> &) -> void { return Nothing<void>(); }
WEAK auto MoneyCounter::Add(Vec2, int, int, bool) -> void { return Nothing<void>(); }
WEAK auto MoneyCounter::Effect(Vec2, int) -> void { return Nothing<void>(); }
WEAK auto MoneyCounter::OnBalanceChanged() -> void { return Nothing<void>(); }
WEAK auto MoneyCounter::OnEnable() -> void { return Nothing<void>(); }
WEAK auto MoneyCounter::OnDisable() -> void { return Nothing<void>(); }
WEAK auto MoneyCounter::OnClickShop() -> void { return Nothing<void>(); }
WEAK auto MoneyCounter::FlyIn(Vec2, Node *, int, int, float, bool) -> void { return Nothing<void>(); }
WEAK auto MoneyCounter::onCreate() -> void { return Nothing<void>(); }
WEAK auto MoneyCounter::DisplayValue() const -> int { return Nothing<int>(); }
WEAK auto MoneyCounter::Write(int) -> void { return Nothing<void>(); }
WEAK auto MoneyCounter::ShowAtOnce() -> void { return Nothing<void>(); }
WEAK auto MoneyCounter::OnHoldChanged() -> void { return Nothing<void>(); }
WEAK auto MoneyCounter::CountSmoothly(float, int) -> Routine { return Nothing<Routine>(); }
WEAK auto MoneyCounter::Land(Flight &, int, Node *) -> void { return Nothing<void>(); }
WEAK auto EnergyCounter::Describe(Schema<EnergyCounter> &) -> void { return Nothing<void>(); }
WEAK auto EnergyCounter::OnEnable() -> void { return Nothing<void>(); }
WEAK auto EnergyCounter::Balance() const -> int { return Nothing<int>(); }
WEAK auto EnergyCounter::Grant(int) -> void { return Nothing<void>(); }
WEAK auto EnergyCounter::BalanceChanged() const -> Event<> & { return Nothing<Event<> &>(); }
WEAK auto EnergyCounter::OnBalanceChanged() -> void { return Nothing<void>(); }
WEAK auto EnergyCounter::OnChargeEnergy(float) -> Routine { return Nothing<Routine>(); }
WEAK auto SlideAway::Park(float) const -> void { return Nothing<void>(); }
WEAK auto SlideAway::SlideIn() const -> void { return Nothing<void>(); }
WEAK auto SlideAway::SlideOut() const -> void { return Nothing<void>(); }
WEAK auto ItemButton::Describe(Schema<ItemButton> &) -> void { return Nothing<void>(); }
WEAK auto ItemButton::AddItem(Vec2, Node *, const std::string &, bool, Landing, int, float, bool) -> void { return Nothing<void>(); }
WEAK auto ItemButton::AddEffect() -> void { return Nothing<void>(); }
WEAK auto ItemButton::onCreate() -> void { return Nothing<void>(); }
WEAK auto ItemButton::OnEnable() -> void { return Nothing<void>(); }
WEAK auto ItemButton::OnDisable() -> void { return Nothing<void>(); }
WEAK auto ItemButton::OnClickInventory() -> void { return Nothing<void>(); }
WEAK auto ItemButton::Land(Delivery &, Line &, int, Node *) -> void { return Nothing<void>(); }
WEAK auto MoneyCookie::Describe(Schema<MoneyCookie> &) -> void { return Nothing<void>(); }
WEAK MoneyCookie::MoneyCookie() : MoneyCounter({}) {}
WEAK auto MoneyCookie::Balance() const -> int { return Nothing<int>(); }
WEAK auto MoneyCookie::Grant(int) -> void { return Nothing<void>(); }
WEAK auto MoneyCookie::BalanceChanged() const -> Event<> & { return Nothing<Event<> &>(); }
WEAK auto MoneyDiamond::Describe(Schema<MoneyDiamond> &) -> void { return Nothing<void>(); }
WEAK MoneyDiamond::MoneyDiamond() : MoneyCounter({}) {}
WEAK auto MoneyDiamond::Balance() const -> int { return Nothing<int>(); }
WEAK auto MoneyDiamond::Grant(int) -> void { return Nothing<void>(); }
WEAK auto MoneyDiamond::BalanceChanged() const -> Event<> & { return Nothing<Event<> &>(); }
WEAK auto MoneyEnergy::Describe(Schema<MoneyEnergy> &) -> void { return Nothing<void>(); }
WEAK MoneyEnergy::MoneyEnergy() : EnergyCounter(Traits{}) {}
WEAK auto MoneyEnergy::Source() const -> ItemEnergy & { return Nothing<ItemEnergy &>(); }
WEAK auto MoneyEnergy::OnEnable() -> void { return Nothing<void>(); }
WEAK auto MoneyEnergy::OnDisable() -> void { return Nothing<void>(); }
WEAK auto MoneyEnergy::OnBoosterEnergy() -> void { return Nothing<void>(); }
WEAK auto MoneyEnergy::OnChangePowerMode() -> void { return Nothing<void>(); }
WEAK MoneyEventEnergy::MoneyEventEnergy() : EnergyCounter(Traits{}) {}
WEAK auto MoneyEventEnergy::Source() const -> ItemEnergy & { return Nothing<ItemEnergy &>(); }
WEAK auto MoneyGold::Describe(Schema<MoneyGold> &) -> void { return Nothing<void>(); }
WEAK MoneyGold::MoneyGold() : MoneyCounter({}) {}
WEAK auto MoneyGold::Balance() const -> int { return Nothing<int>(); }
WEAK auto MoneyGold::Grant(int) -> void { return Nothing<void>(); }
WEAK auto MoneyGold::BalanceChanged() const -> Event<> & { return Nothing<Event<> &>(); }
WEAK auto MoneyGold::OnClickEvent() -> void { return Nothing<void>(); }
WEAK auto MoneyStar::Describe(Schema<MoneyStar> &) -> void { return Nothing<void>(); }
WEAK MoneyStar::MoneyStar() : MoneyCounter({}) {}
WEAK auto MoneyStar::Balance() const -> int { return Nothing<int>(); }
WEAK auto MoneyStar::Grant(int) -> void { return Nothing<void>(); }
WEAK auto MoneyStar::BalanceChanged() const -> Event<> & { return Nothing<Event<> &>(); }
WEAK auto MoneyStar::OnEnable() -> void { return Nothing<void>(); }
WEAK auto MoneyStar::OnFlyInStarting() -> void { return Nothing<void>(); }
WEAK auto MoneyStar::OnLastIconFaded() -> void { return Nothing<void>(); }
WEAK auto btnInventory::Describe(Schema<btnInventory> &) -> void { return Nothing<void>(); }
WEAK auto btnInventory::onCheckItem() -> void { return Nothing<void>(); }
WEAK auto btnInventory::OnEnable() -> void { return Nothing<void>(); }
WEAK auto btnInventory::OnDisable() -> void { return Nothing<void>(); }
WEAK auto btnInventory::Receive(const std::string &, int, bool, bool) -> RewardHold::HandlePtr { return Nothing<RewardHold::HandlePtr>(); }
WEAK auto btnInventory::SpriteOf(const std::string &) const -> std::shared_ptr<const Sprite> { return Nothing<std::shared_ptr<const Sprite>>(); }
WEAK auto btnInventory::OnAllLanded() -> void { return Nothing<void>(); }
WEAK auto btnInventory::onHoldChanged() -> void { return Nothing<void>(); }
WEAK auto btnUIEventItem_slot::Describe(Schema<btnUIEventItem_slot> &) -> void { return Nothing<void>(); }
WEAK auto btnUIEventItem_slot::Set(const std::string &, int) -> void { return Nothing<void>(); }
WEAK auto btnUIEventItem_slot::AddNum(int) -> void { return Nothing<void>(); }
WEAK auto btnUIEventItem::onCheckUIEvent() -> void { return Nothing<void>(); }
WEAK auto btnUIEventItem::UIEvent_FindSlot(const std::string &) const -> Ref<btnUIEventItem_slot> { return Nothing<Ref<btnUIEventItem_slot>>(); }
WEAK auto btnUIEventItem::UIEvent_ShowSlot(const std::string &) -> void { return Nothing<void>(); }
WEAK auto btnUIEventItem::onCreate() -> void { return Nothing<void>(); }
WEAK auto btnUIEventItem::OnEnable() -> void { return Nothing<void>(); }
WEAK auto btnUIEventItem::OnDisable() -> void { return Nothing<void>(); }
WEAK auto btnUIEventItem::Receive(const std::string &, int, bool, bool) -> RewardHold::HandlePtr { return Nothing<RewardHold::HandlePtr>(); }
WEAK auto btnUIEventItem::SpriteOf(const std::string &) const -> std::shared_ptr<const Sprite> { return Nothing<std::shared_ptr<const Sprite>>(); }
WEAK auto btnUIEventItem::TargetOf(const std::string &, Node *) const -> Node * { return Nothing<Node *>(); }
WEAK auto btnUIEventItem::UIEvent_GetOrCreateSlot(const std::string &) -> Ref<btnUIEventItem_slot> { return Nothing<Ref<btnUIEventItem_slot>>(); }
WEAK auto btnUIEventItem::UIEvent_RefreshSlotNums() -> void { return Nothing<void>(); }
WEAK auto grpNum::Describe(Schema<grpNum> &) -> void { return Nothing<void>(); }
WEAK auto grpNum::SetNum(int) -> bool { return Nothing<bool>(); }
