#include "game/town/guests/GuestAction.h"

#include <algorithm>

#include "engine/animation/Rig.h"
#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenDim.h"
#include "engine/ui/SortingOverride.h"
#include "framework/services/G.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/town/StoryTables.h"
#include "game/tables/town/TownTables.h"
#include "game/town/Floors.h"
#include "game/town/floors/TimedRewardBubbles.h"
#include "game/town/guests/guestMoveArea.h"
#include "game/town/story/dialogueAutoResize.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(GuestAction, Component);

namespace {

constexpr int kSkinDraws = 5;
constexpr float kSecondsPerUnit = 0.015f;

}  // namespace

void GuestAction::Describe(Schema<GuestAction>& schema) {
    schema.Field("SkinList", &GuestAction::SkinList)
        .Field("GuestRig", &GuestAction::GuestRig)
        .Field("RewardGroup", &GuestAction::RewardGroup)
        .Field("RewardItem", &GuestAction::RewardItem)
        .Field("NumText", &GuestAction::NumText)
        .Field("DialogBox", &GuestAction::DialogBox)
        .Handler("OnClickReward", &GuestAction::OnClickReward)
        .Handler("OnClickOpenDescription", &GuestAction::OnClickOpenDescription);
}

void GuestAction::Set(const std::string& id, Strip strip, bool bringsRewards) {
    m_strip = strip;
    m_markAt = RewardGroup->LocalPosition();
    m_bReward = bringsRewards;
    m_bDanceOnly = id.starts_with("guest_n_") || id == "pomi";
    if (m_bDanceOnly) {
        if (id != "pomi") Main::SetGuestSkin(GuestRig, id);
        return ShowTransparent();
    }
    const CShop* shop = Floors::Shop(id);
    if (!shop || SkinList.empty()) return;
    m_sFloor = id;
    m_nPlace = bringsRewards ? Floors::Number(id) : 0;
    SkinList.back() = shop->Guest;
    BeginVisit();
}

void GuestAction::After(float seconds, Step step) {
    CancelInvoke();
    Invoke(seconds, [this, step] { ActiveInHierarchy() && !m_bResting ? (this->*step)() : After(1, step); });
}

// ---- Resting under a window

void GuestAction::Update() {
    const bool rest = !m_bDancing && !m_bSittingOut && ScreenDim::Over(*GetNode());
    if (rest == m_bResting) return;
    rest ? Rest() : Wake();
}

// After the tweens of the frame have moved the guest and grown the mark.
void GuestAction::LateUpdate() {
    KeepRewardMarkWithGuest();
    GiveWayToMarks();
}

void GuestAction::Rest() {
    m_bResting = true;
    m_held.clear();
    // A speech bubble or a reward mark that is opening finishes: held half open, its text would be too small to read.
    for (const Object* moving : {static_cast<const Object*>(GetNode()), static_cast<const Object*>(GuestRig.Get())}) {
        const std::vector<Tween> paused = Tween::PauseAll(moving);
        m_held.insert(m_held.end(), paused.begin(), paused.end());
    }
    GuestRig->Held = true;
}

void GuestAction::Wake() {
    m_bResting = false;
    GuestRig->Held = false;
    for (const Tween& tween : m_held) tween.Play();
    m_held.clear();
}

// ---- A visit

const std::string& GuestAction::DrawSkin() const {
    const Ref<guestMoveArea> area = GetComponentInParent<guestMoveArea>();
    for (int draw = 1;; ++draw) {
        const std::string& skin = Random::Pick(SkinList);
        if (draw == kSkinDraws || !area->CheckGuestID(skin)) return skin;
    }
}

void GuestAction::BeginVisit() {
    if (m_nPlace != 0) {
        const std::string floor = GetComponentInParent<guestMoveArea>()->QuayFloor(m_nPlace);
        if (const CShop* shop = Floors::Shop(floor)) {
            m_sFloor = floor;
            SkinList.back() = shop->Guest;
        }
    }
    const std::string& skin = DrawSkin();
    const bool isRegular = &skin == &SkinList.back();
    m_nRegular = isRegular ? nvInteger::Parse(skin) : 0;
    DialogBox->Close();
    if (isRegular && !Player::inst()->IsActiveRC(m_nRegular)) {
        m_nRegular = 0;
        GuestRig->SetActive(false);
        return After(3, &GuestAction::BeginVisit);
    }

    Main::SetGuestSkin(GuestRig, skin);
    GetNode()->SetName(skin);
    ShowTransparent();
    Face(G::CheckProbability(50));
    m_bFromLeft = G::CheckProbability(50);
    m_bLeaving = false;
    const Vec2 door = m_bFromLeft ? m_strip.Left : m_strip.Right;
    GetNode()->SetLocalPosition(door + Vec2{0, static_cast<float>(Random::Range(0, m_strip.Depth))});
    if (m_strip.Depth != 0) GetComponentInParent<guestMoveArea>()->PositionSortY();

    const auto& lines = GameDataManager::inst()->DialogueGuestManager->GetDiaLoalogueList(
        Format("g{0}", isRegular ? Floors::Number(m_sFloor) : 0));
    m_line = lines.empty() ? nullptr : &Random::Pick(lines);
    After(Random::Range(0.f, 4.f), &GuestAction::Appear);
}

void GuestAction::ShowTransparent() {
    GuestRig->SetActive(true);
    GuestRig->SetAlpha(0);
    GuestRig->GetNode()->SetScale(Random::Range(0.65f, 0.72f));
}

// The figures are drawn facing left.
void GuestAction::Face(bool right) {
    const Vec2 scale = GuestRig->GetNode()->Scale();
    GuestRig->GetNode()->SetScale({G::AdjustSign(scale.x, right), scale.y});
}

void GuestAction::Appear() {
    GuestRig->TimeScale = 1;
    GuestRig->Play("idle", true);
    Tween::Fade(GuestRig, 1, 1).OnComplete(this, [this] {
        RefreshRewardMark();
        After(Random::Range(0.f, 2.f), &GuestAction::Walk);
    });
}

void GuestAction::Walk() {
    const float speed = Random::Range(1.f, 1.85f);
    const float exit = m_bFromLeft ? m_strip.Right.x : m_strip.Left.x;
    const float target = m_bLeaving ? exit : Random::Range(m_strip.Left.x, m_strip.Right.x);
    const float way = target - GetNode()->LocalPosition().x;
    Face(way >= 0);
    GuestRig->TimeScale = speed;
    GuestRig->Play("walk", true);
    RefreshRewardMark();
    Tween::LocalMoveX(GetNode(), target, std::abs(way) * kSecondsPerUnit / speed)
        .SetEase(Ease::Linear)
        .OnComplete(this, [this] {
            GuestRig->TimeScale = 1;
            GuestRig->Play("idle", true);
            m_bLeaving ? Leave() : Pause();
        });
}

void GuestAction::Pause() {
    if (!m_line || !G::CheckProbability(75) || !HasRoomToSpeak()) {
        return After(Random::Range(0.f, 3.f), &GuestAction::MoveOn);
    }
    DialogBox->Open(nvLangMng::GetText("DG_" + m_line->ID), 0.3f);
    DialogBox->KeepClearOf(FloorMarksShown());
    After(static_cast<float>(m_line->ShowTime + Random::Range(-1, 2)), &GuestAction::MoveOn);
}

// Guests stand still while they speak, and their marks are set where the template puts them: above the head, the
// bubble to its left and the mark to its right, both in the guest's own units.
bool GuestAction::HasRoomToSpeak() const {
    const auto bubble = [](const GuestAction& guest) {
        const Vec2 at = guest.GetNode()->LocalPosition();
        return Rect{at.x - 126, at.y + 118, 252, 130};
    };
    const auto mark = [](const GuestAction& guest) {
        const Vec2 at = guest.GetNode()->LocalPosition();
        return Rect{at.x - 12, at.y + 98, 104, 104};
    };
    if (RewardGroup->ActiveSelf()) return false;
    Rect mine = bubble(*this);
    Rect shown = GetNode()->Parent()->ToCanvas().Bounds(mine);
    const Ref<uiLobby> town = Main::LobbyUI();
    // Nor where a menu or the screen's edge would cut the bubble off.
    if (town && !town->IsClearOfMenus(shown)) return false;
    // It slides along, as far as its tail lets it, to leave its floor's reward bubbles uncovered.
    const std::vector<Rect> floorMarks = FloorMarksShown();
    if (std::ranges::any_of(floorMarks, [&](const Rect& mark) { return mark.Overlaps(shown); })) {
        const Vec2 canvas = Stage::Current().CanvasSize();
        const float perUnit = shown.width / mine.width;
        const std::optional<float> shift =
            dialogueAutoResize::Slide(shown, Rect::FromCorners(-canvas / 2 + Vec2{6, 0}, canvas / 2 - Vec2{6, 0}),
                                      floorMarks, (mine.width / 2 - dialogueAutoResize::kTailRoom) * perUnit);
        if (!shift) return false;
        shown.x += *shift;
        mine.x += *shift / perUnit;
        if (town && !town->IsClearOfMenus(shown)) return false;
    }
    for (const Node* other : GetNode()->Parent()->Children()) {
        const Ref<GuestAction> guest = other->GetComponent<GuestAction>();
        if (!guest || guest.Get() == this || !other->ActiveSelf()) continue;
        // Another's bubble, where it opens and where it has slid to.
        if (guest->DialogBox->IsOpen() && (bubble(*guest).Overlaps(mine) || bubble(*guest).Overlaps(bubble(*this)) ||
                                           guest->DialogBox->Bounds().Overlaps(shown)))
            return false;
        if (guest->RewardGroup->ActiveSelf() && mark(*guest).Overlaps(mine)) return false;
    }
    return true;
}

std::vector<Rect> GuestAction::FloorMarksShown() const {
    std::vector<Rect> shown;
    for (const Ref<Node>& mark : FloorMarks())
        if (mark->ActiveInHierarchy()) shown.push_back(mark->CanvasBounds());
    return shown;
}

const std::vector<Ref<Node>>& GuestAction::FloorMarks() const {
    if (!m_bFloorMarksFound) {
        m_bFloorMarksFound = true;
        // The floor is the sorting group that the guest walks in; the quay's strip is its own, and holds none.
        if (const Ref<SortingGroup> floor = GetComponentInParent<SortingGroup>())
            for (const Ref<TimedRewardBubble>& bubble :
                 floor->GetNode()->GetComponentsInChildren<TimedRewardBubble>(Inactive::Include))
                m_floorMarks.push_back(bubble->GetNode());
    }
    return m_floorMarks;
}

std::vector<Rect> GuestAction::MarksAround() const {
    std::vector<Rect> marks;
    for (const Node* other : GetNode()->Parent()->Children()) {
        const Ref<GuestAction> guest = other->GetComponent<GuestAction>();
        if (!guest || !other->ActiveSelf() || !guest->RewardGroup->ActiveSelf() || guest->RewardGroup->Scale().y <= 0)
            continue;
        Rect mark = guest->RewardGroup->CanvasBounds();
        if (const Node& number = *guest->NumText->GetNode(); number.ActiveSelf()) {
            const Rect box = number.CanvasBounds();
            mark = Rect::FromCorners({std::min(mark.x, box.x), std::min(mark.y, box.y)},
                                     {std::max(mark.Max().x, box.Max().x), std::max(mark.Max().y, box.Max().y)});
        }
        marks.push_back(mark);
    }
    return marks;
}

void GuestAction::GiveWayToMarks() {
    if (!DialogBox->IsOpen()) return;
    // The floor's reward bubbles, which it slides to leave uncovered, and the marks of the guests who walk.
    DialogBox->KeepClearOf(FloorMarksShown());
    if (DialogBox->CoversWhatItKeepsClearOf()) return DialogBox->Close();
    // A little wider, for a mark that other guests move later in the frame.
    constexpr float kMargin = 4;
    const Rect box = DialogBox->Bounds();
    if (box.width <= 0) return;
    const Rect near{box.x - kMargin, box.y - kMargin, box.width + 2 * kMargin, box.height + 2 * kMargin};
    for (const Rect& mark : MarksAround()) {
        if (mark.width > 0 && mark.Overlaps(near)) return DialogBox->Close();
    }
}

void GuestAction::MoveOn() {
    m_bLeaving = Random::Range(0, 3) == 0;
    DialogBox->Close();
    Appear();
    RefreshRewardMark();
}

void GuestAction::Leave() {
    RewardGroup->SetActive(false);
    Tween::Fade(GuestRig, 0, 1).OnComplete(this, [this] { After(Random::Range(0.f, 2.f), &GuestAction::BeginVisit); });
}

// ---- The regular's reward

void GuestAction::RefreshRewardMark() {
    if (!m_bReward || m_nRegular == 0 || m_bDancing) return;
    const nvEncryptItemPtr item = Player::inst()->GetRCItems(m_nRegular)->GetEncryptItem();
    if ((!item && !Player::inst()->IsRewardRC(m_nRegular)) || !InSight()) return RewardGroup->SetActive(false);

    const std::string id = item ? item->xID.AsString() : "diamond_01";
    RewardItem->SetSprite(Main::GetSprite(id));
    NumText->SetActive(item && item->xNum.AsInt() > 1 && !Strings::Contains(id, "energy"));
    if (item) NumText->SetText(item->xNum.AsString());
    if (RewardGroup->ActiveSelf()) return;

    RewardGroup->SetActive(true);
    RewardGroup->SetScale(0);
    KeepRewardMarkWithGuest();
    Tween::KillAll(RewardGroup);
    Tween::Scale(RewardGroup, GuestRig->GetNode()->Scale().y, 1).SetEase(Ease::OutBack, 2.5f);
}

bool GuestAction::InSight() const {
    return GuestRig->ActiveSelf() && GuestRig->Alpha() >= 1 - 1e-3f && !m_bSittingOut;
}

// A mark over nobody, left from a visit or come before its guest has faded in, goes. At the quay's end of a tall screen
// the mark, to the right of the head with its number to its right, would stand past the screen's edge: it comes in
// over the head as far as it must.
void GuestAction::KeepRewardMarkWithGuest() {
    if (!RewardGroup->ActiveSelf()) return;
    if (!InSight()) return RewardGroup->SetActive(false);
    const Ref<uiLobby> town = Main::LobbyUI();
    if (!town) return;
    // Its reach at its full size, which is the guest's, or larger while it pops in, in the guest's units.
    const float scale = std::max(GuestRig->GetNode()->Scale().y, RewardGroup->Scale().y);
    const float half = RewardGroup->Size().x / 2;
    const Node& number = *NumText->GetNode();
    const float right = number.ActiveSelf() ? std::max(half, number.LocalPosition().x + number.Size().x / 2) : half;
    const Rect reach{m_markAt.x - half * scale, m_markAt.y - half * scale, (half + right) * scale, 2 * half * scale};
    const Rect canvas = GetNode()->ToCanvas().Bounds(reach), screen = town->GetNode()->CanvasBounds();
    const float over = std::max(0.f, canvas.Max().x - screen.Max().x) - std::max(0.f, screen.x - canvas.x);
    const float x = canvas.width > 0 ? m_markAt.x - over * reach.width / canvas.width : m_markAt.x;
    RewardGroup->SetLocalPosition({x, m_markAt.y});
}

void GuestAction::OnClickReward() {
    GameSnd::Play("click");
    RewardGroup->SetActive(false);
    if (const nvEncryptItemPtr item = Player::inst()->GetRCItems(m_nRegular)->Pop())
        Main::LobbyUI()->Money->Add(item->ToItem(), RewardGroup->Position());
    else if (Player::inst()->CheckMergeRewardFlag("guest", m_nRegular))
        Main::RewardCollection2Diamond(RewardGroup->Position(), Main::Num1());
    RefreshRewardMark();
}

void GuestAction::OnClickOpenDescription() {
    if (m_nRegular == 0 || m_bDancing || GuestRig->Alpha() == 0) return;
    GameSnd::Play("click");
    Main::OpenRegularCustomerDetail(GuestRig->Skin());
}
