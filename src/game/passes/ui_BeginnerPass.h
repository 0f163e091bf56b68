#pragma once

#include <functional>

#include "game/passes/uiPass.h"
#include "game/shell/GamePopup.h"

class btnBeginnerPass;

/// "BeginnerPass": the beginner pass's steps, opened from its town button.
class ui_BeginnerPass : public GamePopup, public PassHost {
public:
    static void Describe(Schema<ui_BeginnerPass>& schema);

    /// Opening it by name without a button does nothing.
    void onOpen() override {}
    void Open(btnBeginnerPass& button);
    void Close() override;
    uiPass* GetPass() const { return m_cPass.Get(); }

    void OnBuyPass() override;
    MoneyPanel* PassMoney() const override { return Money.Get(); }

private:
    void OnClickTestRefresh();

    Ref<Node> PassGroup;
    Ref<MoneyPanel> Money;
    Ref<uiPass> m_cPass;
    Ref<btnBeginnerPass> m_cButtonBeginnerPass;
};

/// "BeginnerPassStart": the beginner pass introduces itself once; closing it in any way opens the pass.
class ui_BeginnerPassStart : public GamePopup {
public:
    static void Describe(Schema<ui_BeginnerPassStart>& schema);

    void onOpen() override { Open({}); }
    void Open(std::function<void()> onClosed);
    void Close() override;

private:
    void OnClickStart() { OnClose(); }

    std::function<void()> m_actResult;
};

/// "BeginnerPassEnd": every reward of the beginner pass has been taken.
class ui_BeginnerPassEnd : public GamePopup {
public:
    static void Describe(Schema<ui_BeginnerPassEnd>& schema);

private:
    void OnClickEnd() { OnClose(); }
};
