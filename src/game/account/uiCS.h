#pragma once

#include "framework/online/server/nvRivetMng.h"
#include "game/shell/GamePopup.h"

class InputField;
class Label;
class MoneyPanel;
class nvButtonDisabled;
class nvHourTimer;
class prefabRepairItem;

/// Where a player types a code from support: a support code pays its rewards, or hands paid products to the
/// re-delivery dialog; a restore code brings back a save kept on the server; the upload code sends the save to support.
class uiCS : public GamePopup {
public:
    static void Describe(Schema<uiCS>& schema);

    void onCreate() override;
    void onOpen() override;
    void Close() override;

    /// Seven characters: any number of "7", a "0", and digits. The index is what follows the first "0".
    static bool IsRestoreCode(const std::string& code);

private:
    void OnChangeCode();
    void OnTimerOut();
    void OnClickSendCode();
    void OnResultCS(const nvRivetMng::Items& items, CSResult result);
    void OnResultRestore(const std::string& result, const std::string& data);
    void CloseWith(const std::string& alert);
    Ref<prefabRepairItem> Row(size_t index);

    Ref<Label> ContentText;
    Ref<Node> ItemList, ItemPrefab, LoadingOK, RequestText, CodeGroup, LogoGroup;
    Ref<nvButtonDisabled> OKButton;
    Ref<InputField> CodeText;
    Ref<nvHourTimer> DelayTimer;
    Ref<MoneyPanel> Money;

    bool m_bIAP = false;
    std::string m_sCSCode;
};
