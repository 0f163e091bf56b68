#include "game/passes/btnAdCross.h"

#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/shops/partners/ui_AdCross.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/shops/ProductTables.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(btnAdCross, Component);

void btnAdCross::Describe(Schema<btnAdCross>& schema) {
    schema.Optional("NewImage", &btnAdCross::NewImage)
        .Optional("EventTimer", &btnAdCross::EventTimer)
        .Handler("OnClickOpenAdCross", &btnAdCross::OnClickOpenAdCross);
}

std::string btnAdCross::Key(const CAdCross& row, const char* field) {
    return "AdCross_" + row.ID + "_" + field;
}

void btnAdCross::Check() {
    CAdCrossManager& table = *GameDataManager::inst()->AdCrossManager;
    if (m_cAdCross) {
        if (CheckRow(*m_cAdCross)) return;
        m_cAdCross = nullptr;
    }
    for (auto& [id, row] : table)
        if (CheckRow(row)) return;
    SetActive(false);
}

bool btnAdCross::CheckRow(const CAdCross& row) {
    int state = CheckState(row);
    const auto lobby = Main::GetUI<uiLobby>("Lobby");
    const bool free = lobby && !lobby->IsOpenActiveUI();
    // Its first showing is one of the visit's interruptions, as the town's offers are.
    if (state == 0 && free && Main::MayInterrupt()) {
        SetState(row, 1);
        state = 1;
        m_cAdCross = &row;
        Open(row);
        Main::CountInterruption();
    } else if ((state == 1 || state == 2) && free && m_sAutoRewardID != row.ID &&
               AdCrossInstall::IsAnyInstalled(row.AppIdentifiers)) {
        m_sAutoRewardID = row.ID;
        m_cAdCross = &row;
        Open(row);
    }
    const bool shown = state == 1 || state == 2;
    SetActive(shown);
    if (!shown) return false;
    m_cAdCross = &row;
    if (EventTimer) EventTimer->SetTimer(Player::DB2->GetLong(Key(row, "Timer")));
    if (NewImage) NewImage->SetActive(Player::DB2->GetInt(Key(row, "Open")) < 2);
    return true;
}

int btnAdCross::CheckState(const CAdCross& row) const {
    const int stored = Player::DB2->GetInt(Key(row, "State"));
    if (stored == 3) return 3;
    if (stored == 1 || stored == 2) {
        const int64_t timer = Player::DB2->GetLong(Key(row, "Timer"));
        const int state = timer >= 1 && timer < nvDateTime::GetUnixTimeStamp() ? 3 : stored;
        Player::DB2->SetInt(Key(row, "State"), state);
        return state;
    }
    // A row that promotes nothing, or an app that the player has already, is no offer.
    const int checked = Player::DB2->GetInt(Key(row, "Checked"));
    if (checked < 2) {
        Player::DB2->SetInt(Key(row, "Checked"), checked + 1);
        if (row.AppIdentifiers.empty() || AdCrossInstall::IsAnyInstalled(row.AppIdentifiers)) {
            Player::DB2->SetInt(Key(row, "State"), 3);
            return 3;
        }
    }
    if (Player::inst()->GetLevel() < row.xLv.AsInt()) return -1;
    return 0;
}

void btnAdCross::SetState(const CAdCross& row, int state) const {
    Player::DB2->SetInt(Key(row, "State"), state);
    if (state == 1) {
        Player::DB2->SetLong(Key(row, "Timer"),
                             nvDateTime::GetUnixTimeStamp() + static_cast<int64_t>(std::atof(row.Hour.c_str()) * 3600));
    }
}

void btnAdCross::OnClickOpenAdCross() {
    if (!m_cAdCross) return;
    GameSnd::Play("click");
    Open(*m_cAdCross);
}

void btnAdCross::Open(const CAdCross& row) {
    if (Player::DB2->AddInt(Key(row, "Open"), 1) > 1 && NewImage) NewImage->SetActive(false);
    SetState(row, 2);
    const auto popup = Main::GetUI<ui_AdCross>("AdCross");
    if (!popup) return;
    const std::string id = row.ID;
    popup->Open(&row, Player::DB2->GetLong(Key(row, "Timer")), Owned(this, [this, id](const std::string& result) {
        const CAdCross* found = GameDataManager::inst()->AdCrossManager->GetAdCross(id);
        if (!found) return;
        if (result == "Reward") {
            Player::DB2->SetInt(Key(*found, "State"), 3);
        } else if (result == "Close") {
            m_cAdCross = nullptr;
            Check();
        }
    }));
}

void btnAdCross::SetOver(const CAdCross& row) {
    Player::DB2->SetInt(Key(row, "State"), 3);
}

bool btnAdCross::IsRewardReady() const {
    return AdCrossInstall::CanReward(m_cAdCross);
}
