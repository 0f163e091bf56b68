#include "game/player/Player/Player.h"
#include "framework/foundation/cloud/nvCloud.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/foundation/time/nvDateTime.h"
#include "game/player/CloudSync.h"

bool Player::CloudAutoSave() {
    return m_cloud->CloudAutoSave();
}

std::string Player::GetSaveData() const {
    if (!m_cloud->IsRestored()) DB2->Save(false);  // Dictionaries and lists reach their cells only in a save.
    return Json::Object({{"lv", GetLevel()},
                         {"diamond", Diamond()},
                         {"gold", Gold()},
                         {"ver", 1},
                         {"utime", nvDateTime::GetUnixTimeStamp()},
                         {"data", nvBase64::Encode(DB2->GetData())}})
        .ToString();
}

void Player::SaveCloud(Text sFileName) const {
    if (IsLogin()) nvCloud::inst()->Save(sFileName, GetSaveData());
}

void Player::CheckCloudRestorePublic() {
    m_cloud->CheckCloudRestore();
}

bool Player::IsCloudBusy() const {
    return m_cloud->IsBusy();
}

void Player::CloudManual_Begin() {
    m_cloud->SetManualBusy(true);
}

void Player::CloudManual_Cancel() {
    m_cloud->SetManualBusy(false);
}

void Player::CloudManual_End() {
    m_cloud->SetManualBusy(false);
    m_cloud->ResumeDeferredScan();
}

void Player::CloudRestore_MarkApplied() {
    m_cloud->MarkRestored();
}

void Player::DataMove_Lock(Text sCode) {
    xDataMoveCode.SetString(sCode);
    Save(true);
}

int Player::DataMove_BeginExport() {
    const int sequence = xDataMoveSeq.AddInt(1);
    DataMove_Unlock();
    return sequence;
}
