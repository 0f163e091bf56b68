#include "framework/online/marketing/nvFBaseMessageingMng.h"

#include "engine/io/Preferences.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/online/marketing/nvFBaseAnalyticsMng.h"
#include "platform/Platform.h"
#include "platform/PushMessages.h"

REGISTER_COMPONENT(nvFBaseMessageingMng, Component);
REGISTER_COMPONENT(OneSignalStart, Component);

namespace {

constexpr const char* kTokenKey = "fbToken";

}  // namespace

void OneSignalStart::Describe(Schema<OneSignalStart>& schema) {
    schema.Field("mOneSignalAppID", &OneSignalStart::mOneSignalAppID);
}

void nvFBaseMessageingMng::OnSingletonAwake() {
    m_sToken = Preferences::GetString(kTokenKey);
    nvFBaseAnalyticsMng::inst()->OnInitSuccessed.Subscribe(this, &nvFBaseMessageingMng::Listen);
}

void nvFBaseMessageingMng::Listen() {
    PushMessages& push = Platform::Get<PushMessages>();
    push.OnTokenReceived.Subscribe(this, &nvFBaseMessageingMng::OnTokenReceived);
    push.OnMessageReceived.Subscribe(this, &nvFBaseMessageingMng::OnPushMessage);
    push.Listen();
}

void nvFBaseMessageingMng::Init() {
    m_bInit = true;
    for (const Message& message : std::exchange(m_listStack, {}))
        OnMessageReceived.Raise(message.Get("Action"), message);
}

std::string nvFBaseMessageingMng::GetToken() {
    if (!m_sToken.empty()) OnChangeToken.Clear();
    return m_sToken;
}

void nvFBaseMessageingMng::OnTokenReceived(const std::string& token) {
    m_sToken = token;
    OnChangeToken.Raise(token);
    Preferences::SetString(kTokenKey, token);
}

void nvFBaseMessageingMng::OnPushMessage(const PushMessage& push) {
    if (!push.Data.Contains("action")) return;
    Message message;
    if (push.Notification) {
        message = {{"Title", push.Notification->Title},
                   {"Body", push.Notification->Body},
                   {"From", push.From},
                   {"MessageId", push.MessageId},
                   {"MessageType", push.MessageType}};
    }
    if (const std::string* parameter = push.Data.Find("param")) message.Set("Data", nvBase64::DecodeCrypt(*parameter));

    const std::string action = nvBase64::DecodeCrypt(push.Data.Get("action"));
    if (m_bInit) return OnMessageReceived.Raise(action, message);
    message.Set("Action", action);
    m_listStack.push_back(std::move(message));
}
