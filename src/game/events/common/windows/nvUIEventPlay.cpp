#include "game/events/common/windows/nvUIEventPlay.h"

#include "engine/core/Strings.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/events/common/finish/uie_Profile.h"
#include "game/events/common/nvUIEventCenter.h"
#include "game/events/common/panels/nvUIEventItemPanelPackage.h"

REGISTER_COMPONENT(nvUIEventPlay, zViewBehaviour);

namespace {
/// Where the made-up profiles of the last draw are kept.
constexpr const char* kProfilesKey = "_Profiles_";
}  // namespace

void nvUIEventPlay::Describe(Schema<nvUIEventPlay>& schema) {
    schema.Optional("EventTimer", &nvUIEventPlay::EventTimer)
        .Field("IsShowTutorial", &nvUIEventPlay::IsShowTutorial)
        .Handler("OnClose", &nvUIEventPlay::OnClose)
        .Handler("OnBackKeyClicked", &nvUIEventPlay::OnBackKeyClicked)
        .Handler("OnClickOpenPackage", &nvUIEventPlay::OnClickOpenPackage)
        .Handler("OnClickOpenTutorial", &nvUIEventPlay::OnClickOpenTutorial)
        .Handler("Finish", &nvUIEventPlay::Finish);
}

void nvUIEventPlay::Init(nvUIEventMain* main) {
    emain = main;
    EventName = main->EventName;
    main->OnAction.Subscribe(this,
                             [this](nvUIEventAction action, const std::any& obj) { UIEvent_Action(action, obj); });
    SetActive(false);
}

void nvUIEventPlay::Open() {
    show();
    UIEvent_Open();
    if (!emain) return;
    for (const Ref<nvUIEventItemPanelPackage>& panel : GetNode()->GetComponentsInChildren<nvUIEventItemPanelPackage>())
        panel->Check(emain);
    if (EventTimer) EventTimer->SetTimer(emain->GetTimer());
    if (IsShowTutorial && emain->IsTutorialUI()) emain->CheckAndShowTutorial();
}

void nvUIEventPlay::Close() {
    if (!isVisible()) UIEvent_Uncover();
    if (!isVisible() || !UIEvent_CanClose()) return;
    hide();
    UIEvent_Close();
    if (emain) emain->UIEvent_Info();
    if (const auto center = nvUIEventCenter::inst()) center->QueueStartPopUp(EventName);
}

void nvUIEventPlay::OnClose() {
    if (emain) emain->PlayClickSound();
    Close();
}

void nvUIEventPlay::OnClickOpenPackage() {
    if (emain) emain->OnClickOpenPackage();
}

void nvUIEventPlay::OnClickOpenTutorial() {
    if (emain) emain->OnClickOpenTutorial();
}

void nvUIEventPlay::Finish() {
    if (emain) emain->SendUIAction(nvUIEventAction::CheckFinish);
}

void nvUIEventPlay::LoadSprite(const std::any& key, const std::string& file,
                               const nvUIEventMain::SpriteCallback& callback) {
    if (emain) emain->LoadSprite(key, file, callback);
}

void nvUIEventPlay::LoadSpriteFromJPG(const std::any& key, const std::string& file,
                                      const nvUIEventMain::SpriteCallback& callback) {
    if (emain) emain->LoadSpriteFromJPG(key, file, callback);
}

nvUIEventMain::SpritePtr nvUIEventPlay::GetSprite(const std::string& name, bool nullCheck) const {
    return emain ? emain->GetSprite(name, nullCheck) : nullptr;
}

void nvUIEventPlay::LoadProfileList(const std::vector<Ref<uie_Profile>>& profiles) {
    if (profiles.empty() || !emain) return;
    const auto center = nvUIEventCenter::inst();
    if (!center) return;
    const std::vector<std::string> list = center->GetProfileList(static_cast<int>(profiles.size()));
    if (list.empty()) return;
    emain->SetStringDB(kProfilesKey, Strings::Join("\n", list));
    size_t next = 1;
    for (const Ref<uie_Profile>& profile : profiles) {
        if (!profile) continue;
        const size_t index = profile->IsMe() ? 0 : next++;
        if (index < list.size()) profile->Set(list[index]);
    }
}

void nvUIEventPlay::LoadProfileList(Node* under) {
    std::vector<Ref<uie_Profile>> profiles;
    for (const Ref<uie_Profile>& profile : (under ? under : GetNode())->GetComponentsInChildren<uie_Profile>())
        profiles.push_back(profile);
    LoadProfileList(profiles);
}
