#include "game/town/managers/btnShopManager.h"

#include "engine/animation/Rig.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/tables/GameDataManager.h"
#include "game/town/Floors.h"
#include "game/town/floors/TimedRewardBubbles.h"
#include "game/town/managers/uiManagerEmploy.h"
#include "game/town/story/dialogueAutoResize.h"
#include "game/town/upgrades/uiManagerUpgrade.h"

REGISTER_COMPONENT(btnShopManager, Component);

namespace {

int Jitter(int seconds, int spread) {
    return seconds + Random::Range(-spread, spread + 1);
}

/// A manager still to be hired: the figure's own picture, its colours faded most of the way to grey and washed toward
/// the room's cream, so that it reads as someone yet to come rather than as a dark shape. One material for every
/// floor, so one draw call.
const MaterialPtr& UnhiredMaterial() {
    static const MaterialPtr material = [] {
        auto faded = std::make_shared<Material>(Shader::Tone);
        faded->SetFloat("_Grey", 0.75f);
        faded->SetFloat("_ColorFactor", 0.45f);
        faded->SetColor("_Color", Color::Hex(0xf3e7d6));
        return faded;
    }();
    return material;
}

}  // namespace

void btnShopManager::Describe(Schema<btnShopManager>& schema) {
    schema.Field("ManagerRig", &btnShopManager::ManagerRig)
        .Field("EmployButton", &btnShopManager::EmployButton)
        .Field("ManagerGroup", &btnShopManager::ManagerGroup)
        .Field("LevelGroup", &btnShopManager::LevelGroup)
        .Field("ManagerEmployParticle", &btnShopManager::ManagerEmployParticle)
        .Field("DialogBox", &btnShopManager::DialogBox)
        .Field("RewardGold", &btnShopManager::RewardGold)
        .Handler("OnClickManager", &btnShopManager::OnClickManager);
}

void btnShopManager::Set(const std::string& floor, bool automatic) {
    m_sFloor = floor;
    m_bAuto = automatic;
    m_nLevel = Player::inst()->Manager_GetLevel(floor);
    SetActive(true);
    EmployButton->SetActive(MayBeHired());
    if (automatic && m_shownLevel == m_nLevel) return;

    if (!m_shownLevel) Main::SetManagerSkin(ManagerRig, Floors::ManagerId(floor));
    ShowLevel();
    if (automatic && m_shownLevel) {
        if (m_nLevel == 1) Instantiate(ManagerEmployParticle, GetNode())->SetActive(true);
        Act(false, 0);
    } else if (automatic) {
        ManagerRig->Play("idle", isEmploy());
    }
    if (isEmploy()) RewardGold->SetGoldReward(floor);
    StartSpeech();
    m_shownLevel = m_nLevel;
}

// The first manager is introduced by a story, which comes with the floor's last decoration but one.
bool btnShopManager::MayBeHired() const {
    const Ref<Player> player = Player::inst();
    return !isEmploy() && (m_sFloor != "f1" || player->GetFloor() > 1 || player->GetExp() >= Floors::kDecorations - 1);
}

void btnShopManager::ShowLevel() {
    ManagerGroup->SetActive(isEmploy());
    ManagerRig->SetActive(true);
    // A manager still to be hired stands faded, outlines and all, under the Hire button, rather than as a blank shape.
    ManagerRig->SetMaterial(isEmploy() ? nullptr : UnhiredMaterial());
    ManagerRig->SetColor(Color::White());
    for (int i = 0; i < LevelGroup->ChildCount(); ++i) {
        const Ref<Node> mark = LevelGroup->Child(i);
        mark->Child(0)->SetActive(i >= m_nLevel);
        mark->Child(1)->SetActive(i < m_nLevel);
    }
}

void btnShopManager::Act(bool loop, float seconds) {
    ManagerRig->Play(Floors::ManagerId(m_sFloor) + "_act", loop);
    ManagerRig->Queue("idle", isEmploy(), seconds);
}

void btnShopManager::Ceremony(bool fromSpeech) {
    if (!isEmploy() || m_line < 0) return;
    Act(true, static_cast<float>(Lines()[m_line].ShowTime));
    if (fromSpeech) return;
    m_speech = Speech::Choose;
    StepSpeech();
}

void btnShopManager::OnClickManager() {
    GameSnd::Play("click");
    if (!m_bAuto)
        OpenDialogue(-1);
    else if (isEmploy())
        Main::GetUI<uiManagerUpgrade>("ManagerUpgrade")->Open(m_sFloor, Owned(this, [this] { OnUpdateGold(); }));
    else
        Main::GetUI<uiManagerEmploy>("ManagerEmploy")->Open(m_sFloor);
}

void btnShopManager::OnUpdateGold() {
    RewardGold->OnUpdateGold();
}

// ---- Speech

const std::vector<CDialogue>& btnShopManager::Lines() const {
    return GameDataManager::inst()->DialogueManagerManager->GetDiaLoalogueList(m_sFloor);
}

void btnShopManager::StartSpeech() {
    if (!isEmploy() || m_corSpeech) return;
    m_speech = Speech::Choose;
    m_corSpeech = StartRoutine(Speak());
}

Routine btnShopManager::Speak() {
    while (true) {
        StepSpeech();
        co_await Seconds(1);
    }
}

void btnShopManager::OpenDialogue(int number) {
    const int count = static_cast<int>(Lines().size());
    if (count == 0) return;
    m_line = number == -1 ? (m_line + 1) % count : Clamp(number - 1, 0, count - 1);
    m_openTime = 0.23f;
    m_speech = Speech::Wait;
    m_countdown = 0;
    StepSpeech();
}

void btnShopManager::StepSpeech() {
    const std::vector<CDialogue>& lines = Lines();
    switch (m_speech) {
        case Speech::Choose:
            DialogBox->Close();
            m_speech = lines.empty() ? Speech::Silent : Speech::Wait;
            if (lines.empty()) break;
            m_line = Random::Range(0, static_cast<int>(lines.size()));
            m_countdown = Jitter(lines[m_line].WaitTime, 2);
            m_openTime = 0.3f;
            break;
        case Speech::Wait:
            if (m_countdown-- > 0) break;
            if (lines[m_line].StartCeremony) Ceremony(true);
            DialogBox->Open(nvLangMng::GetText("DM_" + lines[m_line].ID), m_openTime);
            m_countdown = Jitter(lines[m_line].ShowTime, 1);
            m_speech = Speech::Show;
            break;
        case Speech::Show:
            if (m_countdown-- > 0) break;
            m_speech = Speech::Choose;
            DialogBox->Close();
            if (lines[m_line].EndCeremony) Ceremony(true);
            break;
        case Speech::Silent: break;
    }
}
