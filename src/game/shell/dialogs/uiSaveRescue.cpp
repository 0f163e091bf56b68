#include "game/shell/dialogs/uiSaveRescue.h"

#include "engine/core/Format.h"
#include "engine/ui/Label.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(uiSaveRescue, GamePopup);

namespace {

/// Whether the question waits for an answer.
bool g_asking = false;

Ref<uiSaveRescue> Popup() {
    return Main::GetUI<uiSaveRescue>("SaveRescue");
}

std::string WhenTaken(const Preferences::Backup& backup) {
    return nvDateTime::FromUnixTime(nvDateTime::GetUnixTimeStampFromUtc(backup.takenAt)).ToString("yyyy-MM-dd HH:mm");
}

}  // namespace

void uiSaveRescue::Describe(Schema<uiSaveRescue>& schema) {
    schema.Field("Text", &uiSaveRescue::Text)
        .Field("KeepText", &uiSaveRescue::KeepText)
        .Field("RestoreButton", &uiSaveRescue::RestoreButton)
        .Handler("OnClickRestore", &uiSaveRescue::OnClickRestore)
        .Handler("OnClickKeep", &uiSaveRescue::OnClickKeep);
}

void uiSaveRescue::Check(std::function<void()> then) {
    if (Preferences::IsHeld()) {
        // The file itself is damaged, and what is in memory is the newest good backup.
        return Popup()->Ask(Preferences::NewestBackup(), std::move(then));
    }
    if (!nvEncryptDBMng::Damaged().empty()) return Popup()->Ask(Preferences::NewestBackup(), std::move(then));
    nvEncryptDBMng::SettleDamage();
    Preferences::KeepBackup();
    then();
}

bool uiSaveRescue::IsAsking() {
    return g_asking;
}

void uiSaveRescue::Ask(std::optional<Preferences::Backup> backup, std::function<void()> then) {
    m_backup = std::move(backup);
    m_then = std::move(then);
    g_asking = true;
    show();
    Breadcrumb("Open");
    const bool held = Preferences::IsHeld();
    const std::string when = m_backup ? WhenTaken(*m_backup) : std::string();
    Text->SetText(Format(nvLangMng::GetText(held       ? "SAVE_RESCUE_FILE"
                                            : m_backup ? "SAVE_RESCUE_PART"
                                                       : "SAVE_RESCUE_PART_ALONE"),
                         when));
    KeepText->SetText(nvLangMng::GetText(held ? "QUIT" : "SAVE_RESCUE_PLAY_ON"));
    RestoreButton->SetActive(m_backup.has_value());
    GameSnd::Play("alert");
}

void uiSaveRescue::OnClickRestore() {
    if (!g_asking || !m_backup) return;
    Answered();
    if (Preferences::Restore(*m_backup)) {
        Main::Restart();
    } else {
        Main::AlertRestart("#SAVE_RESCUE_FAILED", [](const std::string&) { Main::Exit(); });
    }
}

void uiSaveRescue::OnClickKeep() {
    if (!g_asking) return;
    Answered();
    if (Preferences::IsHeld()) return Main::Exit();
    nvEncryptDBMng::SettleDamage();
    if (const auto then = std::exchange(m_then, nullptr)) then();
}

void uiSaveRescue::Answered() {
    g_asking = false;
    GameSnd::Play("click");
    Close();
}
