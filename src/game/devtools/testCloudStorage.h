#pragma once

#include "engine/scene/Component.h"
#include "framework/services/settings/nvStrValue.h"

class Label;
class uiTestModeSetting;

/// One copy of the save kept on the server, as a row of the developer panel: its name, level, money and age, and
/// whether it was the last one saved or loaded.
class testCloudStorage : public Component {
public:
    static void Describe(Schema<testCloudStorage>& schema);

    /// The row's record: "id", "name" (Base64 of the name), "lv", "diamond", "gold", and "utime" once it was saved
    /// over.
    static std::string NewRecord(int id, const std::string& name, int level, int diamond, int gold);
    /// How long ago, in the largest whole unit that fits.
    static std::string AgeText(int64_t seconds);

    /// Shows the record, and gives its slot number.
    int Set(uiTestModeSetting* panel, const std::string& record);
    void UpdateData();
    void RefreshUpdateTime();
    const std::string& ID() const { return m_sID; }
    std::string GetName() const;
    void SetName(const std::string& name);
    void SetLoadChecked(const std::string& id);
    void SetSaveChecked(const std::string& id);

    void OnClickSave();
    void OnClickLoad();
    void OnClickRemoveData();
    void OnClickChangeName();

    Ref<Label> LvText, NameText, MoneyText, GoldText, UpdateTimeText;
    Ref<Node> Loading, LoadCheckImage, SaveCheckImage;

private:
    void OnEnable() override { RefreshUpdateTime(); }
    void OnConfirmSaveOk();
    void OnRemoveOk();
    void SaveData(bool bData, bool bDelete);
    std::string Question(std::string_view key) const;

    std::string m_sID;
    Ref<uiTestModeSetting> m_uiTestModeSetting;
    nvStrValue m_arrData;
};
