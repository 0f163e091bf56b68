#include "game/shops/banks/BankTile.h"

#include <cmath>

#include "engine/core/Random.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/G.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvGauge.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/board/widgets/QuestSmoothMove.h"
#include "game/player/Player/Player.h"
#include "game/rewards/flight/nvItemFlyEffect.h"
#include "game/shell/Main/Main.h"
#include "game/tables/shops/BankTables.h"

REGISTER_COMPONENT(BankTile, Component);

void BankTile::Describe(Schema<BankTile>& schema) {
    schema.Field("GaugeBar", &BankTile::GaugeBar)
        .Field("GaugeGroup", &BankTile::GaugeGroup)
        .Field("TimerGroup", &BankTile::TimerGroup)
        .Field("OnBuy", &BankTile::OnBuy)
        .Optional("QuestParent", &BankTile::QuestParent)
        .Optional("TempParent", &BankTile::TempParent)
        .Handler("OnClickBank", &BankTile::OnClickBank);
}

void BankTile::onCreate() {
    if (std::exchange(m_bCreate, true)) return;
    m_cItemFlyEffect = GetComponentInChildren<nvItemFlyEffect>(Inactive::Include);
    if (m_cItemFlyEffect) {
        m_cItemFlyEffect->OnComplete = [this](float amount, bool last) { OnComplete(amount, last); };
        m_cItemFlyEffect->OnLockPass = [this](Node* icon, bool last) { OnLockPass(icon, last); };
    }
    if (!QuestParent) QuestParent = GetNode()->Parent();
    if (!TempParent) TempParent = QuestParent;
    OnChange().Subscribe(this, &BankTile::Check);
    TimerGroup->SetActive(false);
}

void BankTile::Check() {
    onCreate();
    SetActive(false);
    m_bActive = false;
    BankBook book = Book();
    const Player& player = *Player::inst();
    const BankBook::Check found =
        book.Evaluate(player.GetLevel(), player.IsIAPUser(), nvDateTime::GetUnixTimeStamp(), nvDateTime::DayOfWeek());
    m_cRow = found.row;
    if (!found.active) return;

    m_bActive = true;
    GetNode()->SetScale(1);
    SetActive(true);
    Board().AutoAlignQuest();
    m_fShown = static_cast<float>(book.Amount());
    refresh();
    if (!found.offer || Board().IsOpenActiveUI() || !Main::MayInterrupt()) return;
    OnClickBank();
    Main::CountInterruption();
}

bool BankTile::isFull() const {
    return m_cRow && Book().IsFull(*m_cRow);
}

void BankTile::refresh(int amount) {
    if (!m_cRow) return;
    BankBook book = Book();
    const int capacity = m_cRow->xStep2.AsInt();
    const int shown = std::min(amount < 0 ? book.Amount() : amount, capacity);
    GaugeBar->GaugeMax = static_cast<float>(capacity);
    GaugeBar->SetGauge(static_cast<float>(shown));
    ShowAmount(shown);
    OnBuy->SetActive(shown >= m_cRow->xStep1.AsInt());

    const bool full = book.IsFull(*m_cRow);
    GaugeGroup->SetActive(!full);
    TimerGroup->SetActive(full);
    if (m_bShownFull != full) {
        m_bShownFull = full;
        if (book.TakeFullPopup()) OpenPopup();
        if (const auto timer = TimerGroup->GetComponentInChildren<nvHourTimer>(Inactive::Include))
            timer->SetTimer(book.BuyEnd());
    }
    if (m_cItemFlyEffect) m_cItemFlyEffect->SetLock(shown >= capacity);
}

void BankTile::Deposit(Vec2 from, Flight flight) {
    if (!m_bActive || !m_cRow) return;
    BankBook book = Book();
    m_fShown = static_cast<float>(book.Amount());
    book.Deposit(*m_cRow, flight.value, nvDateTime::GetUnixTimeStamp());

    PrepareFlight();
    if (m_cItemFlyEffect) m_cItemFlyEffect->Add(from, flight.icons, flight.value);
    if (const auto glide = GetComponent<QuestSmoothMove>()) glide->SetFixed(true);
    GetNode()->SetParent(TempParent, true);
    Tween::KillAll(GetNode());
    Tween::Move(GetNode(), {G::_RX2 - 0.6f, Position().y}, 0.5f).SetEase(Ease::OutCubic);
    if (!m_cItemFlyEffect) Complete();
}

void BankTile::OnComplete(float amount, bool last) {
    m_fShown += amount;
    refresh(static_cast<int>(std::ceil(m_fShown)));
    if (last) Complete();
}

void BankTile::OnLockPass(Node* icon, bool last) {
    GameSnd::Play("bank_full", 0.5f);
    Node* tile = GetNode();
    Tween::KillAll(tile);
    tile->SetScale(1);
    Tween::Scale(tile, 1.2f, 0.2f).SetLoops(2, LoopType::Yoyo);
    const Vec2 away{Random::Range(G::_RX, G::_RX2), G::_RY};
    Tween::Jump(icon, away, 8.38f, 1, 1.5f).SetEase(Ease::Linear).OnComplete(icon, [icon] { icon->SetActive(false); });
    if (last) Complete();
}

void BankTile::Complete() {
    Node* tile = GetNode();
    Tween::KillAll(tile);
    Tween::Move(tile, tile->Position(), 0.5f).OnComplete(this, [this] {
        GetNode()->SetParent(QuestParent, true);
        if (const auto glide = GetComponent<QuestSmoothMove>()) glide->SetFixed(false);
        Board().AutoAlignQuest();
    });
}

void BankTile::OnClickBank() {
    Book().MarkOffered();
    OpenPopup();
}

void BankTile::OpenPopup() const {
    Main::OpenUI(PopupName());
}
