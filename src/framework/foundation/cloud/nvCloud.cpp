#include "framework/foundation/cloud/nvCloud.h"

#include "engine/io/Preferences.h"
#include "framework/foundation/time/nvDateTime.h"
#include "platform/CloudSaves.h"
#include "platform/Device.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(nvCloud, Component);
REGISTER_COMPONENT(nvCloudAndroid, nvCloud);
REGISTER_COMPONENT(nvCloudEngine, nvCloud);
REGISTER_COMPONENT(nvCloudStorageMng, nvCloudAndroid);

namespace {

CloudSaves& Service() {
    return Platform::Get<CloudSaves>();
}

}  // namespace

void nvCloud::Describe(Schema<nvCloud>& schema) {
    schema.Field("OnStartOnceLogin", &nvCloud::OnStartOnceLogin);
}

void nvCloudAndroid::Init(bool) {
    StartRoutine([this]() -> Routine {
        co_await NextFrame();
        Login();
    });
}

void nvCloudAndroid::Login() {
    Service().Authenticate(Owned(this, [this](const CloudSaves::SignIn& signIn) {
        if (signIn.Succeeded) {
            Preferences::SetInt("GoogleLogin", 1);
            m_sID = signIn.UserId;
            m_sName = signIn.DisplayName;
            OnLoginSuccess.Raise();
        } else {
            Log::Warning("sign-in failed: {0}", signIn.Reason);
            OnLoginFail.Raise();
        }
        OnLoginResult.Raise(signIn.Succeeded ? "OK" : "FAIL");
    }));
}

bool nvCloudAndroid::IsLogin() const {
    return !m_sID.empty() && Service().IsAuthenticated();
}

void nvCloudAndroid::Load(std::string name) {
    Service().Read(
        name, Owned(this, [this, name](CloudSaves::Status status, const std::string& content) {
            using enum CloudSaves::Status;
            OnLoadResult.Raise(status == Success ? content : status == OpenFailed ? "FAIL" : "LOADFAIL", name);
        }));
}

void nvCloudAndroid::Save(std::string name, std::string content) {
    if (!IsCloud()) return;
    // The service keeps the longest played time in a conflict. Giving it the instant makes the newer save win, whatever
    // the zones of the two devices.
    const TimeSpan instant = nvDateTime::UtcNow() - nvDateTime::TestMode_GetOffset() - DateTime::Epoch();
    CloudSaves::Version version{std::move(content), instant, "Saved game at " + nvDateTime::Now().ToString()};
    Service().Commit(name, std::move(version), Owned(this, [this, name](CloudSaves::Status status) {
                         OnSaveResult.Raise(status == CloudSaves::Status::Success ? "OK" : "FAIL", name);
                     }));
}

void nvCloudEngine::Init(bool) {
    if (std::string id = Platform::Get<Device>().UniqueId(); id != "n/a") m_sID = std::move(id);
}
