#include "game/town/managers/uiManager.h"

#include "engine/core/Format.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/Floors.h"
#include "game/town/managers/btnShopManager.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(ManagerItem, Component);
REGISTER_COMPONENT(uiManager, GamePopup);

namespace {

constexpr int kHighestLevel = 5;
constexpr int kBonusPercentPerLevel = 20;

/// The player's level when a floor opens: three levels a floor, and floor 2 opens at level 0.
int OpeningLevel(int floor) {
    return std::max(0, (floor * Floors::kDecorations - 27) / 5);
}

}  // namespace

void ManagerItem::Describe(Schema<ManagerItem>& schema) {
    schema.Field("CharImage", &ManagerItem::CharImage)
        .Field("NameText", &ManagerItem::NameText)
        .Field("LevelText", &ManagerItem::LevelText)
        .Field("BonusText", &ManagerItem::BonusText)
        .Field("LockText", &ManagerItem::LockText)
        .Field("EmployText", &ManagerItem::EmployText)
        .Field("UpgradeText", &ManagerItem::UpgradeText)
        .Field("LockImage", &ManagerItem::LockImage)
        .Field("EmployButton", &ManagerItem::EmployButton)
        .Field("UpgradeButton", &ManagerItem::UpgradeButton)
        .Optional("EmployIcon", &ManagerItem::EmployIcon)
        .Optional("LevelRow", &ManagerItem::LevelRow)
        .Field("LevelUpParticle", &ManagerItem::LevelUpParticle)
        .Field("ParticleGroup", &ManagerItem::ParticleGroup)
        .Handler("OnClickEmploy", &ManagerItem::OnClickEmploy)
        .Handler("OnClickUpgrade", &ManagerItem::OnClickUpgrade);
}

void ManagerItem::Set(uiManager* list, const std::string& floor, Color notHiredTint) {
    m_list = list;
    m_sFloor = floor;
    m_notHiredTint = notHiredTint;
    const Json row = nvRivetMng::inst()->GetObjectArray("shop_reward")[floor];
    m_employPrice = row["managerEmpoly"].AsInt(row["managerEmploy"].AsInt());
    m_upgradePrice = row["managerUpgrade"].AsInt();

    GetNode()->SetName(floor);
    CharImage->SetSprite(Main::GetSprite(Floors::ManagerId(floor)));
    LockText->SetText(nvLangMng::LevelText(OpeningLevel(Floors::Number(floor))));
    // A hire that costs nothing says so, with no diamond beside it.
    if (m_employPrice > 0)
        EmployText->SetText(nvInteger::ToComma(m_employPrice));
    else
        EmployText->SetTextKey("MANAGER_FREE");
    if (EmployIcon) EmployIcon->SetActive(m_employPrice > 0);
    UpgradeText->SetText(nvInteger::ToComma(m_upgradePrice));
}

int ManagerItem::Level() const {
    return Player::inst()->Manager_GetLevel(m_sFloor);
}

void ManagerItem::UpdateManager() {
    const int level = Level();
    const bool locked = Floors::Number(m_sFloor) > Player::inst()->GetFloor();
    NameText->SetText(Floors::Title(m_sFloor));
    LevelText->SetText(nvLangMng::LevelText(level));
    BonusText->SetText("+" + nvInteger::ToPercent(std::to_string(level * kBonusPercentPerLevel)));
    CharImage->SetColor(level > 0 ? Color::White() : m_notHiredTint);
    // A manager not yet hired has no level and gives nothing: the row shows only the floor and the hire.
    if (LevelRow) LevelRow->SetActive(level > 0);
    LockImage->SetActive(locked);
    EmployButton->SetActive(!locked && level < 1);
    UpgradeButton->SetActive(!locked && level >= 1 && level < kHighestLevel);
}

void ManagerItem::OnClickEmploy() {
    GameSnd::Play("click");
    if (Level() < 1) BuyLevel(m_employPrice);
}

void ManagerItem::OnClickUpgrade() {
    GameSnd::Play("click");
    if (Level() < kHighestLevel) BuyLevel(m_upgradePrice);
}

void ManagerItem::BuyLevel(int price) {
    if (!Player::inst()->UseDiamond(price)) return;
    Player::inst()->Manager_SetLevel(m_sFloor, Level() + 1);
    UpdateManager();
    Instantiate(LevelUpParticle, ParticleGroup)->SetActive(true);
    m_list->OnChangeUpgrade();
}

void ManagerItem::OnChangeUpdate() {
    nvTransform::AllDestroyChilds(ParticleGroup);
}

void uiManager::Describe(Schema<uiManager>& schema) {
    schema.Field("RowGroup", &uiManager::RowGroup).Field("NoEmpolyCharColor", &uiManager::NoEmpolyCharColor);
}

void uiManager::onCreate() {
    const auto managers = Main::LobbyUI()->GetShopGroup()->GetComponentsInChildren<btnShopManager>(Inactive::Include);
    for (auto manager = managers.rbegin(); manager != managers.rend(); ++manager) {
        m_rows.push_back(nvTransform::GetOrNewComponent<ManagerItem>(RowGroup, static_cast<int>(m_rows.size())));
        m_rows.back()->Set(this, (*manager)->GetNode()->Parent()->Name(), NoEmpolyCharColor);
    }
}

void uiManager::Open() {
    show();
    for (const auto& row : m_rows) row->UpdateManager();
    m_bChanged = false;
}

void uiManager::Close() {
    if (!isVisible()) return;
    for (const auto& row : m_rows) row->OnChangeUpdate();
    if (m_bChanged) Main::LobbyUI()->CheckManagerEmployLevel();
    GamePopup::Close();
}
