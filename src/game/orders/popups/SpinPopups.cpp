
#include "engine/animation/Rig.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/ui/Image.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/effects/nvFlyEffectSO.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/mergeevent/CEventMergeManager.h"
#include "game/orders/popups/ui_SupriseCapsuleM.h"
#include "game/orders/popups/ui_SupriseGift.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"

REGISTER_COMPONENT(SpinPopup, GamePopup);
REGISTER_COMPONENT(ui_SupriseCapsuleM, SpinPopup);
REGISTER_COMPONENT(ui_SupriseGift, SpinPopup);

namespace {

constexpr std::string_view kSoundEvent = "SND";
constexpr float kHandOverPause = 0.2f;

/// The first number in a text, or 0.
int FirstNumber(const std::string& text) {
    const size_t start = text.find_first_of("0123456789");
    return start == std::string::npos
               ? 0
               : Strings::ToInt(text.substr(start, text.find_first_not_of("0123456789", start) - start));
}

}  // namespace

// ---- What both share

void SpinPopup::Describe(Schema<SpinPopup>& schema) {
    schema.Field("SpinButton", &SpinPopup::SpinButton).Handler("OnClickSpin", &SpinPopup::OnClickSpin);
}

void SpinPopup::ShowAtRest() {
    show();
    Breadcrumb("Open");
    SpinButton->SetActive(true);
    Figure().Stop();
}

void SpinPopup::OnClickSpin() {
    if (!IsAtRest()) return;
    SpinButton->SetActive(false);
    Rig& figure = Figure();
    figure.OnEvent.Unsubscribe(this);
    figure.OnEvent.Subscribe(this, [this](const std::string& name) {
        if (name.starts_with(kSoundEvent)) return GameSnd::Play(name.size() > 4 ? name.substr(4) : std::string());
        OnSpinEvent(name);
    });
    figure.Play("play");
}

void SpinPopup::Close() {
    if (!isVisible()) return;
    Figure().OnEvent.Unsubscribe(this);
    GamePopup::Close();
}

// ---- The capsule machine

void ui_SupriseCapsuleM::Describe(Schema<ui_SupriseCapsuleM>& schema) {
    schema.Field("CapsulePosition", &ui_SupriseCapsuleM::CapsulePosition)
        .Field("MachineRig", &ui_SupriseCapsuleM::MachineRig);
}

void ui_SupriseCapsuleM::Open() {
    if (isVisible()) return;
    ShowAtRest();
    CapsulePosition->SetActive(false);
}

void ui_SupriseCapsuleM::OnClose() {
    if (!IsAtRest()) return;
    GameSnd::Play("click");
    Close();
}

Rig& ui_SupriseCapsuleM::Figure() const {
    return *MachineRig;
}

void ui_SupriseCapsuleM::OnSpinEvent(const std::string& name) {
    if (name != "cmend") return;
    CapsulePosition->SetActive(false);
    Close();
    if (const Ref<uiMerge> board = Main::MergeUI()) board->StartSupriseCapsule(CapsulePosition->Position());
}

// ---- The gift of the merge event

void ui_SupriseGift::Describe(Schema<ui_SupriseGift>& schema) {
    schema.Field("GiftRig", &ui_SupriseGift::GiftRig)
        .Field("GiftFlyEffect", &ui_SupriseGift::GiftFlyEffect)
        .Field("StartArea", &ui_SupriseGift::StartArea)
        .Field("EndArea", &ui_SupriseGift::EndArea)
        .Field("GiftItemList", &ui_SupriseGift::GiftItemList);
}

std::string ui_SupriseGift::Pending_Get() {
    return Player::DB2->GetString(PENDING_KEY, "");
}

void ui_SupriseGift::Pending_Set(const std::string& key) {
    Player::DB2->GetNewEncrypt(PENDING_KEY, "").SetString(key);
}

std::string ui_SupriseGift::PendingKeyOf(const CEventMerge* event) {
    if (!event) return {};
    return event->SID.empty() ? event->ID : event->SID;
}

void ui_SupriseGift::onCreate() {
    for (Node* area : {StartArea.Get(), EndArea.Get()})
        if (const Ref<Image> image = area->GetComponent<Image>()) image->SetColor(Color::White().WithAlpha(0));
    m_prefabGiftItem.init(GiftItemList, {});
    m_listGiftItem.clear();
}

void ui_SupriseGift::Open() {
    const Ref<Player> player = Player::inst();
    if (isVisible() || !player->EventMerge_IsAlive() || !player->EventMerge_GetEvent()) return;
    CEventMergeManager& events = *GameDataManager::inst()->EventMergeManager;
    m_cSupriseGift = events.GetSupriseGift(player->EventMerge_GetEvent()->ID);
    if (!m_cSupriseGift) m_cSupriseGift = events.GetSupriseGift("default");
    if (!m_cSupriseGift) return;
    ShowAtRest();
    m_prefabGiftItem.allHide();
    StartArea->SetActive(true);
    EndArea->SetActive(true);
}

void ui_SupriseGift::Close() {
    SpinPopup::Close();
}

Rig& ui_SupriseGift::Figure() const {
    return *GiftRig;
}

void ui_SupriseGift::OnSpinEvent(const std::string& name) {
    if (name == "gbend") openGiftItem();
}

void ui_SupriseGift::openGiftItem() {
    const CEventMerge* event = Player::inst()->EventMerge_GetEvent();
    const std::string rowId = m_cSupriseGift ? m_cSupriseGift->ID : std::string();
    if (!event || !event->xItem) {
        Main::SendLog("@시즌선물", Format("event_null/{0}/{1}", Player::inst()->EventMerge_GetEventID(), rowId));
        return Close();
    }
    const std::string item = event->xItem->xID.AsString();
    if (!Strings::Contains(item, '_')) return Close();
    const std::string chain = item.substr(0, item.find('_'));
    const Ref<uiMerge> board = Main::MergeUI();
    const int rows = board ? board->GetQuestActiveNum() : 0;
    m_listGiftItem.clear();
    for (int i = 0; i < rows; ++i) {
        const nvItemPtr drawn = nvRivetMng::inst()->GetProbability(m_cSupriseGift->xItems);
        if (!drawn) {
            Main::SendLog("@시즌선물",
                          Format("gift_null/{0}/items:{1}/{2}", rowId, m_cSupriseGift->xItems.size(), chain));
            return Close();
        }
        PopOut(Format("{0}_{1:D2}", chain, FirstNumber(drawn->xID.AsString())), drawn->xNum, i, rows);
    }
    Tween::DelayedCall(this, GiftFlyEffect->DurationStart + kHandOverPause, [this] { HandOver(); });
}

void ui_SupriseGift::PopOut(const std::string& piece, const nvEncrypt& count, int index, int total) {
    const nvFlyEffectSO& fly = *GiftFlyEffect;
    const Ref<Node> icon = m_prefabGiftItem.NewPrefab();
    icon->SetScale(fly.StartScaleStart);
    if (const Ref<Image> image = icon->GetComponent<Image>())
        if (const SpritePtr sprite = Main::GetSprite(piece)) image->SetSprite(sprite);
    const auto spot = [&](const Node& area) {
        const float step = area.Size().x / static_cast<float>(total);
        return area.AnchoredPosition() + Vec2{step * index - step * (total - 1) * 0.5f, 0};
    };
    icon->SetAnchoredPosition(spot(*EndArea));
    const Vec2 landing = icon->Position();
    icon->SetAnchoredPosition(spot(*StartArea));
    Tween::MoveX(icon, landing.x, fly.DurationStart).SetEase(fly.xEase);
    Tween::MoveY(icon, landing.y, fly.DurationStart).SetEase(fly.yEase);
    Tween::Scale(icon, fly.ScaleStart, fly.DurationStart).SetEase(fly.ScaleEase);
    m_listGiftItem.push_back({.Position = landing,
                              .Scale = {fly.ScaleStart, fly.ScaleStart},
                              .xItem = piece,
                              .xNum = std::max(count.AsInt(), 1)});
}

void ui_SupriseGift::HandOver() {
    Close();
    const int64_t end = nvDateTime::GetUnixTimestampUtc(static_cast<int64_t>(m_cSupriseGift->xMin.AsInt()) * 60);
    if (const Ref<uiMerge> board = Main::MergeUI()) board->StartSupriseGift(m_listGiftItem, end);
}
