#include <algorithm>
#include <ranges>

#include "engine/animation/Rig.h"
#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shell/PrepareArt.h"
#include "game/town/Floors.h"
#include "game/town/floors/TimedRewardBubbles.h"
#include "game/town/floors/uiBLDGCache.h"
#include "game/town/guests/guestMoveArea.h"
#include "game/town/managers/btnShopManager.h"
#include "game/town/uiLobby/uiLobby.h"

namespace {

bool IsFloor(const Node* node) {
    return node->Name().starts_with('f');
}

/// The last child is the lowest floor, so that what sticks out of a floor is drawn over the one above.
auto FloorsFromBelow(const Node& tower) {
    return tower.Children() | std::views::reverse | std::views::filter(IsFloor);
}

float BottomOf(const Node& floor) {
    return floor.AnchoredPosition().y + floor.LocalRect().y;
}

float TopOf(const Node& floor) {
    return BottomOf(floor) + floor.Size().y;
}

}  // namespace

Ref<Node> uiLobby::GetShopNo(std::string_view floor) const {
    return ShopGroup->Find(floor);
}

Ref<Rig> uiLobby::GetManagerSkeletonDataAsset(std::string_view floor) const {
    const Ref<btnShopManager> manager = FindOnFloor<btnShopManager>(floor);
    return manager ? manager->GetManagerRig() : nullptr;
}

// ---- Building the tower

void uiLobby::LayOutFloors() {
    float height = StreetHeight;
    int highest = 0;
    for (Node* floor : FloorsFromBelow(*ShopGroup)) {
        if (!floor->ActiveSelf()) continue;
        // A new floor grows upward from its pivot.
        floor->SetAnchors({}, {});
        floor->SetPivot({0.5f, 0});
        floor->SetAnchoredPosition({ShopGroup->Size().x / 2, height});
        height += floor->Size().y;
        highest = std::max(highest, Floors::Number(floor->Name()));
    }
    // The highest floor is a spare one, for the player to stand on when all the others are finished.
    m_nMaxFloor = highest - 1;
}

void uiLobby::SetUpFloors() {
    for (int floor = m_nFloor + 1; floor <= m_nMaxFloor + 1; ++floor) {
        OnComplete(Floors::Id(floor), false);
        showFloor(floor, false);
    }
    for (int floor = 1; floor < m_nFloor; ++floor) {
        OnComplete(Floors::Id(floor), true);
        if (BLDGCache) BLDGCache->LoadBLDG(Floors::Id(floor));
    }
    if (const Ref<Node> top = GetShopNo(Floors::Id(std::min(m_nFloor, m_nMaxFloor + 1)))) PlaceRoof(*top);
    FitTower();
    // The smoke over the roof is drawn small, as particles are: its page comes with its smaller copies from the first,
    // or it would be read again in the frame of a scroll in which the roof first comes into view.
    for (const Ref<ParticleSystem>& smoke : Roof->GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
        for (const SpritePtr& sprite : smoke->Sprites())
            if (sprite && sprite->texture && sprite->texture->HasSmallerCopies()) sprite->texture->WillBeShrunk();
    }
}

void uiLobby::PlaceRoof(const Node& floor) {
    Roof->SetAnchoredPosition({0, BottomOf(floor) + floor.Size().y * floor.Scale().y});
}

// Leaves sky enough to bring the highest open floor to the middle of the window.
void uiLobby::FitTower() {
    const Ref<Node> top = GetShopNo(Floors::Id(std::min(m_nFloor, m_nMaxFloor + 1)));
    const float window = WindowHeight();
    if (top) ShopGroup->SetSize({ShopGroup->Size().x, std::max(window, TopOf(*top) + window * 0.4f)});
}

void uiLobby::CheckShopVisible(int margin) {
    if (!GetScrollRect()) return;
    FitTower();
    const float towerY = ShopGroup->LocalPosition().y;
    const float low = WindowY(0) - towerY - static_cast<float>(margin);
    const float high = WindowY(1) - towerY + static_cast<float>(margin);
    bool cameIntoView = false;
    for (Node* floor : FloorsFromBelow(*ShopGroup) | std::views::take(m_nFloor)) {
        const bool shows = TopOf(*floor) >= low && BottomOf(*floor) <= high;
        cameIntoView = cameIntoView || (shows && !floor->ActiveSelf());
        floor->SetActive(shows);
    }
    SetActiveIfAny(Floor0GuestArea, StreetHeight >= low);
    m_readAheadMargin = margin;
    // A floor left waiting by the last check waits no longer, as in a fling that brings floors into view each frame.
    m_readAheadWaits = KeepNearFloorPages(low, high, !cameIntoView || m_readAheadWaits);
}

void uiLobby::ReadFloorsAhead() {
    if (!std::exchange(m_readAheadWaits, false) || !GetScrollRect()) return;
    const float towerY = ShopGroup->LocalPosition().y;
    m_readAheadWaits = KeepNearFloorPages(WindowY(0) - towerY - static_cast<float>(m_readAheadMargin),
                                          WindowY(1) - towerY + static_cast<float>(m_readAheadMargin), true);
}

// A scroll that starts from a standing tower would otherwise read, and make room on the device for, a page in the
// frame in which each floor beyond the nearest comes near: a software renderer takes most of a millisecond to make a
// page's storage, in a frame that is as heavy as any of the scroll. While the tower stands, the kept picture of the
// screen stands for the town and its frames are light, so the floors nearest to the window are read then, one floor at
// a time, each once the last one's pages are in place, as many as the tower keeps pages for without giving any up.
// Where it holds as many already, but some of them are those of floors far from the window (the top of a tall tower
// that the player scrolled to before the town opened again at the street), the farthest gives its pages up to the
// nearest that has none, while that is more than a floor nearer: the scroll from here meets that one first.
void uiLobby::ReadStandingFloorAhead() {
    if (!GetScrollRect() || Texture::FilesWaiting() > 0) return;
    const float towerY = ShopGroup->LocalPosition().y;
    const float low = WindowY(0) - towerY, high = WindowY(1) - towerY;
    std::int64_t mostBytes = 0;
    Node *nearest = nullptr, *farthest = nullptr;
    float nearestAway = 0, farthestAway = 0;
    CheckFloorAtlases();
    for (Node* floor : FloorsFromBelow(*ShopGroup) | std::views::take(m_nFloor)) {
        const int number = Floors::Number(floor->Name());
        if (const SpriteAtlas* atlas = FloorAtlas(number)) mostBytes = std::max(mostBytes, atlas->DeviceBytes(false));
        const float away = std::max({0.f, BottomOf(*floor) - high, low - TopOf(*floor)});
        if (m_floorsWithPages.contains(number)) {
            if (!farthest || away > farthestAway) farthest = floor, farthestAway = away;
        } else if (!nearest || away < nearestAway) {
            nearest = floor, nearestAway = away;
        }
    }
    const std::size_t fit = mostBytes > 0
                                ? static_cast<std::size_t>(std::max<std::int64_t>(kFloorPageBytes / mostBytes, 1))
                                : kKeptFloorPages;
    const std::size_t room = std::min(kKeptFloorPages, fit);
    if (nearest && farthest && m_floorsWithPages.size() >= room && farthestAway > nearestAway + farthest->Size().y)
        GiveFloorPagesUp(Floors::Number(farthest->Name()));
    if (nearest && m_floorsWithPages.size() < room) {
        PrepareComingArt(*nearest, false);
        m_floorsWithPages.insert(Floors::Number(nearest->Name()));
        // Its pictures' meshes too, which the frame in which it first comes into view would otherwise build.
        for (const Ref<Image>& image : nearest->GetComponentsInChildren<Image>(Inactive::Include)) image->GetMesh();
        return;
    }
    BuildStandingFloorMeshes(low, high);
}

// The floors whose pages were read as they came near during a scroll, or as the town opened, have had none of their
// meshes built: the frame of a scroll in which such a floor first comes into view would build them all, some forty,
// beside its pictures' first start. While the tower stands they are built ahead instead, the nearest floor first.
void uiLobby::BuildStandingFloorMeshes(float low, float high) {
    Node* nearest = nullptr;
    float nearestAway = 0;
    for (Node* floor : FloorsFromBelow(*ShopGroup) | std::views::take(m_nFloor)) {
        if (floor->ActiveSelf() || m_floorsWithMeshes.contains(Floors::Number(floor->Name()))) continue;
        const float away = std::max({0.f, BottomOf(*floor) - high, low - TopOf(*floor)});
        if (!nearest || away < nearestAway) nearest = floor, nearestAway = away;
    }
    if (!nearest) return;
    m_floorsWithMeshes.insert(Floors::Number(nearest->Name()));
    // Only what shows once the floor does: its pictures and texts, not the people, whose meshes follow their
    // animation, nor what waits hidden.
    const auto build = [](const auto& self, Node& node) -> void {
        for (Component* component : node.Components()) {
            if (auto* image = dynamic_cast<Image*>(component); image && image->Enabled()) image->GetMesh();
            if (auto* label = dynamic_cast<Label*>(component); label && label->Enabled()) label->GetMesh();
        }
        for (Node* child : node.Children()) {
            if (child->ActiveSelf()) self(self, *child);
        }
    };
    build(build, *nearest);
}

// A floor's art is an atlas of its own. A floor within a floor's height of those that show has its pages read ahead,
// away from the drawing, so that none is read in a frame. Asking for them takes a walk through the floor and the start
// of the reading, which is as much again as a floor's coming into view costs: one floor ahead is asked for a frame, and
// none in a frame in which a floor came into view; those left wait for the next frames (ReadFloorsAhead), the floor
// still most of a floor's height away. Once more floors have pages than a ten-floor tower has, or
// than the budget of their bytes holds at the pages' own size (whichever of them are also drawn small), those farthest
// from the window give theirs up, to be read again when they next come near, and let their guests go, to come anew
// when they next show: however tall the tower, it holds the pages and the guests of no more floors than a ten-floor
// tower does, and on a large screen of fewer; the pages of a far floor that another screen read count among them.
// Whatever the budget, the floors that show and those within half a floor
// beyond the reach of the reading keep theirs, so that a floor just passed is not read again when the scroll turns.
bool uiLobby::KeepNearFloorPages(float low, float high, bool readAhead) {
    bool waits = false;
    std::vector<std::pair<float, int>> near;
    std::size_t close = 0;
    std::int64_t mostBytes = 0;
    CheckFloorAtlases();
    for (Node* floor : FloorsFromBelow(*ShopGroup) | std::views::take(m_nFloor)) {
        const int number = Floors::Number(floor->Name());
        const float away = std::max({0.f, BottomOf(*floor) - high, low - TopOf(*floor)});
        const SpriteAtlas* atlas = FloorAtlas(number);
        // A floor that shows has its pages asked for at once, whatever else the frame does.
        if (!m_floorsWithPages.contains(number) && (floor->ActiveSelf() || away <= floor->Size().y)) {
            if (floor->ActiveSelf() || readAhead) {
                PrepareComingArt(*floor, false);
                m_floorsWithPages.insert(number);
                if (!floor->ActiveSelf()) readAhead = false;
            } else {
                waits = true;
            }
        }
        // Pages that another screen read, where the floor's pictures show, count among the tower's own.
        const std::int64_t bytes = atlas ? atlas->DeviceBytes(false) : 0;
        if (bytes > 0) m_floorsWithPages.insert(number);
        if (!m_floorsWithPages.contains(number)) continue;
        near.emplace_back(away, number);
        close += floor->ActiveSelf() || away <= floor->Size().y * 1.5f;
        mostBytes = std::max(mostBytes, bytes);
    }
    const std::size_t fit =
        mostBytes > 0 ? static_cast<std::size_t>(std::max<std::int64_t>(kFloorPageBytes / mostBytes, 1)) : near.size();
    const std::size_t keep = std::max(close, std::min(kKeptFloorPages, fit));
    if (near.size() <= keep) return waits;
    const auto kept = near.begin() + static_cast<std::ptrdiff_t>(keep);
    std::ranges::nth_element(near, kept);
    for (auto far = kept; far != near.end(); ++far) GiveFloorPagesUp(far->second);
    return waits;
}

void uiLobby::GiveFloorPagesUp(int number) {
    if (const SpriteAtlas* atlas = FloorAtlas(number)) atlas->Unload(true);
    if (const auto guests = FindOnFloor<guestMoveArea>(Floors::Id(number))) guests->LetGuestsGo();
    m_floorsWithPages.erase(number);
}

void uiLobby::CheckFloorAtlases() {
    const std::uint64_t changes = SpriteAtlas::Changes();
    if (changes == m_floorAtlasesChanges) return;
    m_floorAtlases.clear();
    m_floorAtlasesChanges = changes;
}

const SpriteAtlas* uiLobby::FloorAtlas(int number) {
    // The library holds what it finds.
    if (number < 0) return SpriteAtlas::Find(Floors::AtlasName(number)).get();
    const auto at = static_cast<std::size_t>(number);
    if (at >= m_floorAtlases.size()) m_floorAtlases.resize(at + 1);
    if (!m_floorAtlases[at]) m_floorAtlases[at] = SpriteAtlas::Find(Floors::AtlasName(number));
    return m_floorAtlases[at].get();
}

// ---- Theme and weather

void uiLobby::SetTheme(Node* list) const {
    // Every name contains the empty text, and all themes at once would cost a screenful of drawing each.
    if (m_sTheme.empty() || !nvTransform::AllHideChildsIndexOf(list, m_sTheme))
        nvTransform::AllHideChildsIndexOf(list, "default");
}

void uiLobby::SetWeather() {
    const std::vector<std::string> setting = Strings::Split(Main::RvString("lobbyWeather"), '_');
    const std::string& name = setting[0];
    const Ref<Node> weather =
        name.empty() ? nvTransform::AllHideChilds(WeatherList) : nvTransform::AllHideChildsIndexOf(WeatherList, name);
    if (!weather || name != "snow") return;

    if (setting.size() < 2) return Log::Warning("The weather \"snow\" has no rate");
    if (const Ref<ParticleSystem> snow = weather->GetComponentInChildren<ParticleSystem>(Inactive::Include))
        snow->Rate = static_cast<float>(nvInteger::Parse(setting[1]));
}

// ---- Scrolling

void uiLobby::SetScrollRect(bool on) {
    Tween::CompleteAll(ShopGroup);
    ShopScrollRect->SetEnabled(on);
    ShowShopButton(on);
    CheckShopVisible(kVisibleMargin);
}

bool uiLobby::GetScrollRect() const {
    return ShopScrollRect->Enabled();
}

void uiLobby::SetScroll(bool scrolling) {
    m_bScroll = scrolling;
    if (!scrolling) m_fAutoCatFollowY = ShopGroup->AnchoredPosition().y;
    ShowMenu(!scrolling, true);
}

float uiLobby::WindowY(float share) const {
    const Node* window = ShopScrollRect->Viewport();
    const Rect rect = window->LocalRect();
    return ShopGroup->Parent()->WorldToLocal(window->LocalToWorld({0, rect.y + rect.height * share})).y;
}

// On a phone the screen's height; on a wider screen, where the tower is larger, less.
float uiLobby::WindowHeight() const {
    return WindowY(1) - WindowY(0);
}

float uiLobby::ScrollToShow(const Node& floor) const {
    return std::min(0.f, WindowHeight() * 0.8f - TopOf(floor));
}

void uiLobby::MoveToManager(const std::string& floor, Action onArrival) {
    const Ref<btnShopManager> manager = floor == "f1" ? nullptr : FindOnFloor<btnShopManager>(floor);
    if (!manager) return onArrival();

    const float managerY = manager->GetJumpPosition().y + manager->GetNode()->LocalRect().Center().y;
    const Vec2 target{0, std::min(0.f, WindowY(0.5f) - managerY)};
    const float distance = Distance(ShopGroup->AnchoredPosition(), target);
    if (distance < 1) return onArrival();

    ShopScrollRect->StopMovement();
    Tween::KillAll(ShopGroup, true);
    Tween::AnchoredMove(ShopGroup, target, Clamp(distance * 0.003f, 0.3f, 1.2f))
        .SetEase(Ease::InOutCubic)
        .OnComplete(this, std::move(onArrival));
}

void uiLobby::QuickMove(bool toBottom, Action onArrival) {
    const Ref<Node> floor = GetShopNo(m_sFloor);
    if (!floor) return;
    ShowMenu(false, true);
    const bool goesUp = !toBottom && floor->AnchoredPosition().y / 2 > std::abs(ShopGroup->AnchoredPosition().y);

    ShopScrollRect->StopMovement();
    Tween::KillAll(ShopGroup, true);
    Tween::AnchoredMove(ShopGroup, {0, goesUp ? ScrollToShow(*floor) : 0}, 0.75f)
        .SetEase(Ease::InOutCubic)
        .OnComplete(this, [this, onArrival = std::move(onArrival)] {
            ShowMenu(true, true);
            if (onArrival) onArrival();
        });
}

void uiLobby::OnClickQuickMove() {
    QuickMove(false, {});
    GameSnd::Play("click");
}

Routine uiLobby::OnBuildMode() {
    co_await EndOfFrame();
    editdeco_setVisibleMenu(false);
    const Ref<Node> floor = GetShopNo(m_sFloor);
    // A story that is due is already taking the tower to this floor.
    if (floor && !Tween::IsTweening(ShopGroup))
        co_await Tween::AnchoredMove(ShopGroup, {0, ScrollToShow(*floor)}, 1).SetEase(Ease::InOutCubic);
    if (GetScrollRect()) ShowMenu(true, true);
}

// ---- Managers, timed rewards and guests

void uiLobby::CheckManagerEmployLevel() {
    const int current = Player::inst()->GetFloor();
    m_listShopManager.clear();
    m_listShopEnergyReward.clear();
    m_listShopGoldReward.clear();
    if (Floor0GuestArea) Floor0GuestArea->Set(Clamp(current, 0, m_nMaxFloor));

    for (int number = 1; number <= current; ++number) {
        const std::string floor = Floors::Id(number);
        if (const auto guests = FindOnFloor<guestMoveArea>(floor); guests && number < current) guests->Set(floor);
        if (const auto energy = FindOnFloor<ShopEnergyReward>(floor)) {
            m_listShopEnergyReward.push_back(energy);
            energy->SetEnergyReward(floor);
        }
        if (const auto gold = FindOnFloor<ShopGoldReward>(floor)) m_listShopGoldReward.push_back(gold);
        if (const auto manager = FindOnFloor<btnShopManager>(floor)) {
            manager->SetActive(false);
            manager->Set(floor, true);
            if (!manager->isEmploy()) m_listShopManager.push_back(manager);
        }
    }
    CheckManagerReward();
}

void uiLobby::CheckManagerReward() {
    const auto isReady = [](const auto& bubble) { return bubble->IsRewardable(); };
    OnChangeManagerReward.Raise(static_cast<int>(std::ranges::count_if(m_listShopEnergyReward, isReady) +
                                                 std::ranges::count_if(m_listShopGoldReward, isReady)));
}

void uiLobby::OnManagerReward() {
    ShowFastTopMenu();
    OnChangeManagerReward.Raise(-1);
}
