#include "game/player/money/MoneyCounter.h"

#include "engine/core/Numbers.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/player/Player/Player.h"
#include "game/player/RewardHold.h"
#include "game/player/money/CounterCover.h"
#include "game/player/money/EffectPoint.h"
#include "game/player/money/RewardIcon.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(MoneyCounter, Component);

namespace {

constexpr int kMostIcons = 50;
/// The share of the remaining distance that a smooth count covers in a frame.
constexpr double kCountRate = 0.095;

}  // namespace

/// What the icons of one fly-in share.
struct MoneyCounter::Flight {
    int amount = 0;
    int icons = 0;
    int landed = 0;
    int balanceBefore = 0;
    /// Null for a loss, and for a currency that is never held.
    RewardHold::HandlePtr hold;
};

MoneyCounter::MoneyCounter(const Traits& traits) : m_traits(traits) {
    CounterCover::Enlist(*this);
}

MoneyCounter::~MoneyCounter() {
    CounterCover::Dismiss(*this);
}

void MoneyCounter::Describe(Schema<MoneyCounter>& schema) {
    schema.Field("Point", &MoneyCounter::Point);
}

void MoneyCounter::onCreate() {
    if (std::exchange(m_bCreate, true)) return;
    m_icons.init(m_iconGroup, {}, m_iconTemplate);
    Point->Set();
}

void MoneyCounter::OnEnable() {
    if (!Player::inst()) return;
    onCreate();
    Listen(BalanceChanged(), &MoneyCounter::OnBalanceChanged);
    if (*m_traits.holdKey) Listen(RewardHold::OnChanged, &MoneyCounter::OnHoldChanged);
    ShowAtOnce();
}

void MoneyCounter::OnDisable() {
    m_count.Stop();
}

void MoneyCounter::OnClickShop() {
    GameSnd::Play("click");
    Main::OpenUI(m_traits.shopScreen);
}

// ---- The number

int MoneyCounter::DisplayValue() const {
    return *m_traits.holdKey ? RewardHold::Display(m_traits.holdKey, Balance()) : Balance();
}

void MoneyCounter::Write(int value) {
    m_text->SetText(nvInteger::ToComma(value));
}

void MoneyCounter::ShowAtOnce() {
    m_count.Stop();
    m_shown = DisplayValue();
    Write(m_shown);
}

void MoneyCounter::OnBalanceChanged() {
    const int from = std::exchange(m_shown, DisplayValue());
    m_count.Stop();
    m_count = StartRoutine(CountSmoothly(static_cast<float>(from), m_shown));
}

void MoneyCounter::OnHoldChanged() {
    const int value = DisplayValue();
    if (value == m_shown) return;

    if (m_shown < value && !IsEffecting()) {
        OnBalanceChanged();
    } else {
        ShowAtOnce();
    }
}

Routine MoneyCounter::CountSmoothly(float value, int target) {
    // The distance shrinks, not the value: a large balance has too few digits left for the last small steps.
    for (double distance = target - double{value}; std::abs(distance) > m_traits.countThreshold;) {
        distance -= distance * kCountRate;
        Write(Numbers::ToInt(target - distance));
        co_await NextFrame();
    }
    Write(target);
}

// ---- The fly-in

void MoneyCounter::Effect(Vec2 vec3Pos, int n) {
    onCreate();
    Point->Effect(vec3Pos, n);
}

void MoneyCounter::HideNumbers() {
    if (Point) Point->HideAll();
}

void MoneyCounter::Add(Vec2 vec3Pos, int n, int xBonus, bool bPaid) {
    Effect(vec3Pos, n);
    FlyIn(vec3Pos, m_icon, n, xBonus, 1, bPaid);
}

int MoneyCounter::IconsFor(int n, int xBonus) const {
    const int wanted = Numbers::CeilToInt(std::abs(static_cast<double>(n)) / m_traits.amountPerIcon);
    return std::clamp(wanted, 1, kMostIcons) * std::max(xBonus, 1);
}

int MoneyCounter::Ready(int n, int most) {
    if (n == 0) return 0;
    onCreate();
    const int made = m_icons.Reserve(IconsFor(n, 1), most);
    return made < most && Point ? made + Point->Ready() : made;
}

void MoneyCounter::FlyIn(Vec2 from, Node* target, int n, int xBonus, float fSpeed, bool bPaid) {
    if (n == 0) return;
    onCreate();

    const int icons = IconsFor(n, xBonus);
    const auto flight = std::make_shared<Flight>(Flight{.amount = n, .icons = icons, .balanceBefore = Balance()});
    if (n > 0) {
        const RewardHold::Batch unseenUntilHeld;
        if (!bPaid) Grant(n);
        flight->hold = RewardHold::Hold(m_traits.holdKey, n);
    }

    OnFlyInStarting();
    const RewardIcon moves{
        from, target, icons, fSpeed, m_traits.popScale, m_traits.popOvershoot, m_traits.landingScale};
    for (int number = 0; number < icons; ++number) {
        ++m_nRefEffect;
        const Ref<Node> icon = m_icons.NewPrefab();
        moves.Launch(icon, number, this, [this, flight, number, icon] { Land(*flight, number, icon); });
    }
}

void MoneyCounter::Land(Flight& flight, int iconNumber, Node* icon) {
    if (iconNumber == 0) OnFirstIconLanded();

    ++flight.landed;
    if (!flight.hold) {
        const double running = flight.balanceBefore + static_cast<double>(flight.amount) * flight.landed / flight.icons;
        m_count.Stop();
        m_shown = m_traits.roundsRunningValue ? Numbers::RoundToInt(running) : Numbers::ToInt(running);
        Write(m_shown);
    } else if (flight.landed < flight.icons) {
        RewardHold::ReleasePart(flight.hold, std::max(1, flight.amount / flight.icons));
    } else {
        RewardHold::Release(flight.hold);
    }

    GameSnd::Play(m_traits.landingSound);
    RewardIcon::Flash(icon, this, [this] {
        if (--m_nRefEffect == 0) OnLastIconFaded();
    });
}
