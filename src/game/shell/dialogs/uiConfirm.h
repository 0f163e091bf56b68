#pragma once

#include "game/shell/GamePopup.h"
#include "game/shell/Main/Main.h"

class Label;

/// The common yes-or-no question. Its buttons answer "OK" and "CANCEL"; closing it answers nothing.
class uiConfirm : public GamePopup {
public:
    static void Describe(Schema<uiConfirm>& schema);

    void Open(const std::string& content, Main::TextAction callback);

private:
    void OnClickButton(const std::string& result);

    Ref<Label> mContentText;
    Main::TextAction m_onCallBack;
};
