#pragma once

#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "framework/foundation/nvSingleton.h"

struct PushMessage;

/// Receives push messages and the push token. It starts listening once analytics is ready, so it must wake after that
/// service, and holds messages back until `Init`.
class nvFBaseMessageingMng : public nvSingleton<nvFBaseMessageingMng> {
public:
    /// "Title", "Body", "From", "MessageId" and "MessageType" with a notification; "Data" with a parameter; and
    /// "Action" when it was held back.
    using Message = OrderedMap<std::string, std::string>;

    /// Delivers what was held back, and from now on each message at once.
    void Init();
    /// Empty while unknown. Reading a known token ends the subscriptions to `OnChangeToken`.
    std::string GetToken();

    Event<const std::string&> OnChangeToken;
    /// The action and the message.
    Event<const std::string&, const Message&> OnMessageReceived;

protected:
    void OnSingletonAwake() override;

private:
    void Listen();
    void OnTokenReceived(const std::string& token);
    void OnPushMessage(const PushMessage& push);

    std::string m_sToken;
    std::vector<Message> m_listStack;
    bool m_bInit = false;
};

/// Carries the app id of a second push service, which this build does not start.
class OneSignalStart : public Component {
public:
    static void Describe(Schema<OneSignalStart>& schema);

    std::string mOneSignalAppID;
};
