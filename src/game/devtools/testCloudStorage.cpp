#include "game/devtools/testCloudStorage.h"

#include "engine/core/Codecs.h"
#include "engine/core/Format.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/devtools/uiTestModeSetting/uiTestModeSetting.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(testCloudStorage, Component);

void testCloudStorage::Describe(Schema<testCloudStorage>& schema) {
    schema.Field("LvText", &testCloudStorage::LvText)
        .Field("NameText", &testCloudStorage::NameText)
        .Field("MoneyText", &testCloudStorage::MoneyText)
        .Optional("GoldText", &testCloudStorage::GoldText)
        .Field("UpdateTimeText", &testCloudStorage::UpdateTimeText)
        .Optional("Loading", &testCloudStorage::Loading)
        .Field("LoadCheckImage", &testCloudStorage::LoadCheckImage)
        .Field("SaveCheckImage", &testCloudStorage::SaveCheckImage)
        .Handler("OnClickSave", &testCloudStorage::OnClickSave)
        .Handler("OnClickLoad", &testCloudStorage::OnClickLoad)
        .Handler("OnClickRemoveData", &testCloudStorage::OnClickRemoveData)
        .Handler("OnClickChangeName", &testCloudStorage::OnClickChangeName);
}

std::string testCloudStorage::NewRecord(int id, const std::string& name, int level, int diamond, int gold) {
    return Format("id={0}&name={1}&lv={2}&diamond={3}&gold={4}", id, Codecs::ToBase64(name), level, diamond, gold);
}

std::string testCloudStorage::AgeText(int64_t seconds) {
    constexpr int64_t kDay = 86400, kHour = 3600, kMinute = 60;
    if (seconds > kDay) return Format(nvLangMng::GetText("TEST_AGO_DAYS"), seconds / kDay);
    if (seconds > kHour) return Format(nvLangMng::GetText("TEST_AGO_HOURS"), seconds / kHour);
    if (seconds > kMinute) return Format(nvLangMng::GetText("TEST_AGO_MINUTES"), seconds / kMinute);
    return Format(nvLangMng::GetText("TEST_AGO_SECONDS"), seconds);
}

int testCloudStorage::Set(uiTestModeSetting* panel, const std::string& record) {
    m_uiTestModeSetting = panel;
    m_arrData = nvStrValue(record, '&');
    UpdateData();
    return m_arrData.GetInt("id");
}

std::string testCloudStorage::GetName() const {
    return Codecs::FromBase64(m_arrData.GetString("name")).value_or("");
}

void testCloudStorage::UpdateData() {
    m_sID = m_arrData.GetString("id");
    NameText->SetText(GetName());
    LvText->SetText(Format(nvLangMng::GetText("TEST_TOWN_LEVEL"), m_arrData.GetInt("lv")));
    // Beside their icons when the row has a place for each.
    if (GoldText) {
        MoneyText->SetText(Format("{0:n0}", m_arrData.GetInt("diamond")));
        GoldText->SetText(Format("{0:n0}", m_arrData.GetInt("gold")));
    } else {
        MoneyText->SetText(Format("{0:n0} · {1:n0}", m_arrData.GetInt("diamond"), m_arrData.GetInt("gold")));
    }
    GetNode()->SetActive(true);
    RefreshUpdateTime();
}

void testCloudStorage::RefreshUpdateTime() {
    if (!ActiveInHierarchy() || !UpdateTimeText) return;
    // A new copy has not been saved yet: it has no age, rather than one counted from 1970.
    const int64_t saved = m_arrData.GetLong("utime");
    UpdateTimeText->SetText(saved > 0 ? AgeText(nvDateTime::GetUnixTimeStamp() - saved) : std::string());
}

std::string testCloudStorage::Question(std::string_view key) const {
    return Format(nvLangMng::GetText(key), GetName(), m_arrData.GetInt("lv"));
}

void testCloudStorage::OnClickSave() {
    GameSnd::Play("click");
    Main::Confirm(Question("TEST_SLOT_SAVE_ASK"), Owned(this, [this](const std::string& answer) {
                      if (answer == "OK") OnConfirmSaveOk();
                  }));
}

void testCloudStorage::OnConfirmSaveOk() {
    if (!m_uiTestModeSetting) return;
    m_arrData.SetLong("utime", nvDateTime::GetUnixTimeStamp());
    m_uiTestModeSetting->SetSaveCheckID(&m_sID);
    const nvStrValue current(m_uiTestModeSetting->GetSaveData(), '&');
    for (const char* key : {"lv", "diamond", "gold"}) m_arrData.SetString(key, current.GetString(key));
    SaveData(true, false);
    UpdateData();
}

void testCloudStorage::SaveData(bool bData, bool bDelete) {
    if (!m_uiTestModeSetting) return;
    m_uiTestModeSetting->SaveData(m_arrData.GetInt("id"), GetName(), m_arrData.ToData('&'), bData, bDelete);
}

void testCloudStorage::OnClickLoad() {
    GameSnd::Play("click");
    Main::Confirm(Question("TEST_SLOT_LOAD_ASK"), Owned(this, [this](const std::string& answer) {
                      if (answer == "OK" && m_uiTestModeSetting) m_uiTestModeSetting->LoadSlot(m_sID);
                  }));
}

void testCloudStorage::OnClickRemoveData() {
    GameSnd::Play("click");
    Main::Confirm(Question("TEST_SLOT_DELETE_ASK"), Owned(this, [this](const std::string& answer) {
                      if (answer == "OK") OnRemoveOk();
                  }));
}

void testCloudStorage::OnRemoveOk() {
    if (!m_uiTestModeSetting) return;
    GetNode()->SetActive(false);
    m_uiTestModeSetting->DeleteData(m_sID);
    SaveData(false, true);
}

void testCloudStorage::OnClickChangeName() {
    GameSnd::Play("click");
    if (m_uiTestModeSetting) m_uiTestModeSetting->OpenChangeSaveName(this);
}

void testCloudStorage::SetName(const std::string& name) {
    NameText->SetText(name);
    m_arrData.SetString("name", Codecs::ToBase64(name));
    SaveData(false, false);
}

void testCloudStorage::SetLoadChecked(const std::string& id) {
    LoadCheckImage->SetActive(!id.empty() && id == m_sID);
}

void testCloudStorage::SetSaveChecked(const std::string& id) {
    SaveCheckImage->SetActive(!id.empty() && id == m_sID);
}
