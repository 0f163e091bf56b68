#pragma once

#include "game/shell/GamePopup.h"

class Button;
class InputField;
class Label;

/// Moves the save to another device by a code. The old device uploads its save and locks itself, showing the code,
/// until the transfer is imported elsewhere or cancelled; the new device types the code and restarts with the save.
class uiDataMove : public GamePopup {
public:
    static void Describe(Schema<uiDataMove>& schema);

    enum class Mode { Main, Lock };

    void onOpen() override;
    void Close() override;
    void OnBackKeyClicked() override { OnClose(); }
    void OnClose() override;

    void SetMode(Mode mode);
    /// A code is five digits or more: the last four are the secret, the rest the index.
    static bool SplitCode(const std::string& code, std::string& idx, std::string& rnd);
    Mode GetMode() const { return m_eMode; }

private:
    void OnClickExport();
    void OnClickImport();
    void OnClickCancel();
    void Export();
    void Import();
    void Cancel();
    void Begin();
    void End();

    Ref<Node> MainGroup, LockGroup, CloseButton;
    Ref<Label> TitleText, LockCodeText;
    Ref<InputField> CodeInput;
    Ref<Button> CancelButton;

    Mode m_eMode = Mode::Main;
    std::string m_sIdx, m_sRnd;
    bool m_bWaiting = false;
};
