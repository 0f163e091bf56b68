#include "game/account/uiDataMove.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/screen/nvBackKey.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(uiDataMove, GamePopup);

namespace {

using Text = const std::string&;

constexpr float kRequestTimeOut = 30;
constexpr size_t kSecretDigits = 4;

std::string SaveTitle(const Player& player) {
    return Format("레벨: {0}, 보석:{1}, 골드:{2}", player.GetLevel(), player.Diamond(), player.Gold());
}

}  // namespace

void uiDataMove::Describe(Schema<uiDataMove>& schema) {
    schema.Field("MainGroup", &uiDataMove::MainGroup)
        .Field("LockGroup", &uiDataMove::LockGroup)
        .Field("CloseButton", &uiDataMove::CloseButton)
        .Optional("TitleText", &uiDataMove::TitleText)
        .Field("CodeInput", &uiDataMove::CodeInput)
        .Field("LockCodeText", &uiDataMove::LockCodeText)
        .Field("CancelButton", &uiDataMove::CancelButton)
        .Handler("OnClickExport", &uiDataMove::OnClickExport)
        .Handler("OnClickImport", &uiDataMove::OnClickImport)
        .Handler("OnClickCancel", &uiDataMove::OnClickCancel);
}

void uiDataMove::onOpen() {
    if (isVisible()) return;
    m_bWaiting = false;
    show();
    SetMode(Player::inst()->DataMove_IsLocked() ? Mode::Lock : Mode::Main);
}

void uiDataMove::OnClose() {
    // A locked device cannot be played, so the screen stays.
    if (m_eMode == Mode::Lock) return;
    GamePopup::OnClose();
}

void uiDataMove::Close() {
    if (m_eMode == Mode::Lock) return;
    GamePopup::Close();
}

bool uiDataMove::SplitCode(const std::string& code, std::string& idx, std::string& rnd) {
    idx.clear();
    rnd.clear();
    if (code.size() < kSecretDigits + 1 || !std::ranges::all_of(code, [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    idx = code.substr(0, code.size() - kSecretDigits);
    rnd = code.substr(code.size() - kSecretDigits);
    return true;
}

void uiDataMove::SetMode(Mode mode) {
    m_eMode = mode;
    const bool locked = mode == Mode::Lock;
    MainGroup->SetActive(!locked);
    LockGroup->SetActive(locked);
    CloseButton->SetActive(!locked);
    if (TitleText) TitleText->SetTextKey(locked ? "DMOVE_LOCK_TITLE" : "DMOVE_TITLE");
    if (!locked) {
        CodeInput->SetText("");
        return;
    }
    nvBackKey::SetEnable(false);
    Player& player = *Player::inst();
    LockCodeText->SetText(player.DataMove_GetCode());
    CancelButton->SetInteractable(false);
    if (!SplitCode(player.DataMove_GetCode(), m_sIdx, m_sRnd)) return;
    nvRivetMng::inst()->DataMove_State(m_sIdx, m_sRnd, player.GetID(), false, Owned(this, [this](Text result, int) {
                                           CancelButton->SetInteractable(result == "wait");
                                       }));
}

void uiDataMove::Begin() {
    m_bWaiting = true;
    Main::StartLoading(0.85f, kRequestTimeOut);
}

void uiDataMove::End() {
    Main::StopLoading();
    m_bWaiting = false;
}

void uiDataMove::OnClickExport() {
    GameSnd::Play("click");
    if (m_bWaiting) return;
    const int level = Main::RvIntCfg("dataMoveExportLv");
    if (Player::inst()->GetLevel() <= level) {
        return Main::Alert(Format(nvLangMng::GetText("DMOVE_EXPORT_LEVEL"), level + 1));
    }
    Main::AlertConfirm("#DMOVE_EXPORT_CONFIRM",
                       Owned(this,
                             [this](Text answer) {
                                 if (answer == "OK") Export();
                             }),
                       true);
}

void uiDataMove::Export() {
    Player& player = *Player::inst();
    Begin();
    // The uploaded copy is never locked: the lock is set only once the server holds the copy.
    const int sequence = player.DataMove_BeginExport();
    nvRivetMng::inst()->DataMove_Export(player.GetID(), player.GetLevel(), sequence, SaveTitle(player),
                                        Player::DB2->GetData(), Owned(this, [this](Text result, Text idx, Text rnd) {
                                            End();
                                            if (result == "moved") return Main::Alert("#DMOVE_MOVED");
                                            if (result != "ok" || idx.empty() || rnd.empty())
                                                return Main::Alert("#DMOVE_ERROR");
                                            Player::inst()->DataMove_Lock(idx + rnd);
                                            SetMode(Mode::Lock);
                                        }));
}

void uiDataMove::OnClickImport() {
    GameSnd::Play("click");
    if (m_bWaiting) return;
    if (!SplitCode(std::string(Strings::Trim(CodeInput->Text())), m_sIdx, m_sRnd)) return Main::Alert("#DMOVE_EMPTY");
    Begin();
    nvRivetMng::inst()->DataMove_State(
        m_sIdx, m_sRnd, Player::inst()->GetID(), true, Owned(this, [this](Text result, int level) {
            End();
            if (result == "wait") {
                const std::string question =
                    Format(nvLangMng::GetText("DMOVE_OVERWRITE"), Player::inst()->GetLevel(), level);
                return Main::AlertConfirm(question,
                                          Owned(this,
                                                [this](Text answer) {
                                                    if (answer == "OK") Import();
                                                }),
                                          true);
            }
            if (result == "sameos") return Main::Alert("#DMOVE_SAME_OS");
            if (result == "done") return Main::Alert("#DMOVE_USED");
            Main::Alert(result == "empty" || result == "cancel" ? "#DMOVE_EMPTY" : "#DMOVE_ERROR");
        }));
}

void uiDataMove::Import() {
    Begin();
    nvRivetMng::inst()->DataMove_Import(
        m_sIdx, m_sRnd, Player::inst()->GetID(), Owned(this, [this](Text result, int, Text data) {
            End();
            if (result == "ok") {
                // Only a text that is a whole save replaces the player's own.
                if (data.empty() || !Player::DB2->SetData(data)) {
                    return Main::Alert("#DMOVE_ERROR");
                }
                Player::inst()->CloudRestore_MarkApplied();
                // The save and the end of its taking reach the disk together: a taking kept would have the same code
                // bring this save back over what is played from now on.
                nvRivetMng::ForgetTake("transfer:" + m_sIdx);
                Preferences::Save();
                GamePopup::Close();
                return Main::AlertRestart("#CLOUD_LOAD_OK_RESTART", [](Text) { Main::Restart(); });
            }
            if (result == "sameos") return Main::Alert("#DMOVE_SAME_OS");
            if (result == "used") return Main::Alert("#DMOVE_USED");
            Main::Alert(result == "empty" || result == "cancel" ? "#DMOVE_EMPTY" : "#DMOVE_ERROR");
        }));
}

void uiDataMove::OnClickCancel() {
    GameSnd::Play("click");
    if (m_bWaiting) return;
    Main::AlertConfirm("#DMOVE_CANCEL_CONFIRM",
                       Owned(this,
                             [this](Text answer) {
                                 if (answer == "OK") Cancel();
                             }),
                       true);
}

void uiDataMove::Cancel() {
    Begin();
    Player& player = *Player::inst();
    SplitCode(player.DataMove_GetCode(), m_sIdx, m_sRnd);
    nvRivetMng::inst()->DataMove_Cancel(m_sIdx, m_sRnd, player.GetID(), Owned(this, [this](Text result) {
                                            End();
                                            if (result == "ok") {
                                                Player::inst()->DataMove_Unlock();
                                                nvBackKey::SetEnable(true);
                                                SetMode(Mode::Main);
                                                return Close();
                                            }
                                            if (result == "done") {
                                                CancelButton->SetInteractable(false);
                                                return Main::Alert("#DMOVE_CANCEL_FAIL");
                                            }
                                            Main::Alert("#DMOVE_ERROR");
                                        }));
}
