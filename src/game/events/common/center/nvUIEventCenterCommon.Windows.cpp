#include "engine/render/Graphic.h"
#include "framework/foundation/files/nvStreamingAssets.h"
#include "game/events/common/center/nvUIEventCenterCommon.Machine.h"
#include "game/events/common/finish/uie_Loading.h"
#include "game/events/common/nvUIEventMain.h"
#include "game/rewards/events/UIEventRewardBoxCeremony.h"
#include "game/shell/Main/Main.h"

namespace {

Ref<UIEventRewardBoxCeremony> Ceremony() {
    return Main::inst() ? Main::GetUI<UIEventRewardBoxCeremony>("UIEventRewardBoxCeremony") : nullptr;
}

}  // namespace

// ---- Canvases

Node* nvUIEventCenterCommon::GetEventTopCanvas() const {
    return m_settings.EventTopCanvas ? m_settings.EventTopCanvas.Get() : m_settings.EventCanvas.Get();
}

Node* nvUIEventCenterCommon::GetEventRewardCanvas() const {
    return m_settings.EventRewardCanvas ? m_settings.EventRewardCanvas.Get() : GetEventTopCanvas();
}

void nvUIEventCenterCommon::SetTopMost(Node* node, bool keepWorldPosition) const {
    if (!node || !m_settings.TopMostCanvas) return;
    node->SetParent(m_settings.TopMostCanvas, keepWorldPosition);
    node->SetAsLastSibling();
}

// ---- Item info

std::string nvUIEventCenterCommon::InfoEventOf(Text bare) const {
    if (const nvUIEventItem* row = GetEventItem(bare)) return row->IsInfo ? row->xEvent.AsString() : std::string();
    // A card pack with no item row of its own is the card album's, and its info is the album's odds.
    return IsCardPack(bare) ? GetEventNameByItem(bare) : std::string();
}

bool nvUIEventCenterCommon::IsItemInfo(Text id) {
    if (IsEventRewardItem(id)) return true;
    const std::string bare = GetBareItemID(id);
    const std::string event = InfoEventOf(bare);
    if (!event.empty() && GetEventMain(event)) return true;
    return IsGameItemInfo(bare);
}

bool nvUIEventCenterCommon::OpenEventItemInfo(Text id, Node* anchor, const Items& contents) {
    Node* popup = m_settings.EventItemInfoUI;
    if (!popup) return false;
    const nvUIEventItemInfoRequest request{.ItemId = id, .Anchor = anchor, .Items = contents};
    popup->SendMessage("OpenItemInfo", request);
    return *request.Opened;
}

void nvUIEventCenterCommon::CloseEventItemInfo() {
    if (Node* popup = m_settings.EventItemInfoUI) popup->SendMessage("CloseItemInfo");
}

bool nvUIEventCenterCommon::OpenEventItemCustomInfo(Text id) {
    const std::string bare = GetBareItemID(id);
    const std::string event = InfoEventOf(bare);
    nvUIEventMain* main = event.empty() ? nullptr : GetEventMain(event);
    return main && main->OpenEventItemCustomInfo(bare);
}

// ---- Sprites and vibration

nvUIEventCenterCommon::SpritePtr nvUIEventCenterCommon::GetCommonSprite(Text name, bool nullCheck) const {
    if (m_settings.CommonAtlas.empty()) return nullptr;
    const nvSpriteAtlas atlas(m_settings.CommonAtlas);
    if (name.empty()) return atlas.GetSprite(name, nullCheck);
    if (SpritePtr found = atlas.GetSprite(name, true)) return found;
    for (const auto& [event, main] : m_state->LiveMains) {
        if (!main) continue;
        if (SpritePtr found = main->GetEventAtlasSprite(name)) return found;
    }
    return nullCheck ? nullptr : atlas.GetSprite(name, false);
}

nvUIEventCenterCommon::SpritePtr nvUIEventCenterCommon::GetProfileSprite(Text name, bool nullCheck) const {
    if (m_settings.ProfileAtlas.empty()) return nullptr;
    return nvSpriteAtlas(m_settings.ProfileAtlas).GetSprite(name, nullCheck);
}

void nvUIEventCenterCommon::LoadSprite(const std::any& key, Text path, const SpriteCallback& callback) {
    if (callback) callback(key, nvStreamingAssets::LoadSprite("UIEvent/" + path + ".png", true));
}

void nvUIEventCenterCommon::LoadSpriteFromJPG(const std::any& key, Text path, const SpriteCallback& callback) {
    if (callback) callback(key, nvStreamingAssets::LoadSprite("UIEvent/" + path + ".jpg", true));
}

void nvUIEventCenterCommon::Vibration(std::string_view name) const {
    if (name.starts_with("UIEvent/")) name.remove_prefix(8);
    const size_t slash = name.find('/');
    if (slash == std::string_view::npos) return;
    const std::string_view event = name.substr(0, slash), pattern = name.substr(slash + 1);
    const size_t end = pattern.find('/');
    if (const auto* patterns = m_state->Vibrations.Find(event)) (*patterns)->Vibrate(pattern.substr(0, end));
}

// ---- Ceremonies, by the event ceremony screen; the game's centre takes the reward queue instead

void nvUIEventCenterCommon::OpenUIEventRewardListCeremony(Text event, const Items& items, Action done, Options) {
    if (const auto ceremony = Ceremony()) return ceremony->Open(event, items, std::move(done));
    if (done) done();
}

void nvUIEventCenterCommon::OpenUIEventRewardBoxWithItems(Text event, const nvItemPtr& box, const Items& inside,
                                                          Action done) {
    if (const auto ceremony = Ceremony()) return ceremony->Open(event, box, inside, std::move(done));
    if (done) done();
}

void nvUIEventCenterCommon::OpenUIEventRewardListWithBox(Text event, const Items& items, const nvItemPtr& box,
                                                         const Items& inside, Action done, Options) {
    if (inside.empty()) return OpenUIEventRewardListCeremony(event, items, std::move(done));
    const Ref<nvUIEventCenterCommon> center(this);
    OpenUIEventRewardListCeremony(event, items, [center, event = std::string(event), box, inside, done] {
        if (center) center->OpenUIEventRewardBoxWithItems(event, box, inside, done);
    });
}

void nvUIEventCenterCommon::OpenUIEventRewardListCeremonyWithPositions(Text event, const Items& items,
                                                                       std::vector<Vec2> positions, Action done) {
    if (const auto ceremony = Ceremony()) return ceremony->OpenWithPositions(event, items, std::move(positions), done);
    if (done) done();
}

void nvUIEventCenterCommon::OpenUIEventRewardCeremony(Text event, const nvItemPtr& item, Action done, Options options) {
    OpenUIEventRewardListCeremony(event, Items{item}, std::move(done), std::move(options));
}

void nvUIEventCenterCommon::OpenUIEventRewardCeremony(Text event, const nvItemPtr& item, Action done,
                                                      const Action& beforeEnqueue) {
    if (beforeEnqueue) beforeEnqueue();
    OpenUIEventRewardCeremony(event, item, std::move(done), Options{});
}

void nvUIEventCenterCommon::OpenUIEventRewarditemFinish(Node*, Action done, bool) {
    if (done) done();
}

void nvUIEventCenterCommon::OpenUIEventRewardNonPopUp(nvUIEventMain*, Node*, Action done) {
    if (done) done();
}

void nvUIEventCenterCommon::OpenUIEventRewardWithItems(const Items&, const std::vector<Vec2>&, Action done) {
    if (done) done();
}

// ---- Profiles and the loading overlay

std::vector<std::string> nvUIEventCenterCommon::GetProfileList(int count) {
    if (IsRanking()) return {};
    if (!m_state->Profiles) m_state->Profiles = std::make_unique<nvUIEventProfileManager>();
    return m_state->Profiles->GetProfileList(count, GetPlayerLevel());
}

void nvUIEventCenterCommon::StartLoading(float alpha, float timeOut) {
    if (const auto loading = m_settings.LoadingUI) loading->Open(alpha, timeOut, 2);
}

void nvUIEventCenterCommon::StopLoading() {
    if (const auto loading = m_settings.LoadingUI) loading->Close();
}

void nvUIEventCenterCommon::LockScreen() {
    if (const auto loading = m_settings.LoadingUI) loading->Open(0, 1, 0);
}

bool nvUIEventCenterCommon::ResolveInstantDraw(Text id, std::string& drawnId, int& count) {
    drawnId = id;
    count = 0;
    return false;
}
