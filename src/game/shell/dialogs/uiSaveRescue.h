#pragma once

#include <functional>
#include <optional>

#include "engine/io/Preferences.h"
#include "game/shell/GamePopup.h"

class Label;

/// Asks the player what to do with a save that could not be read whole, before anything is saved over it.
///
/// A damaged file was held untouched and a backup opened in its place: put the backup back, or quit. A store that
/// could not be deciphered: put back the newest backup, or play on with what was read. Either way the old data is kept
/// aside. Until the answer, no store that was found damaged is written, nor anything to the cloud.
class uiSaveRescue : public GamePopup {
public:
    static void Describe(Schema<uiSaveRescue>& schema);

    /// At the start of play. With a whole save it keeps a backup of it and runs `then` at once; else it asks, and runs
    /// `then` when the player plays on.
    static void Check(std::function<void()> then);
    /// Whether the question waits for an answer.
    static bool IsAsking();

    void OnBackKeyClicked() override { OnClickKeep(); }
    void OnClose() override { OnClickKeep(); }

private:
    void Ask(std::optional<Preferences::Backup> backup, std::function<void()> then);
    void OnClickRestore();
    void OnClickKeep();
    void Answered();

    Ref<Label> Text, KeepText;
    Ref<Node> RestoreButton;

    std::optional<Preferences::Backup> m_backup;
    std::function<void()> m_then;
};
