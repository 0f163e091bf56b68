#pragma once

#include <string>

#include "framework/foundation/nvSingleton.h"

/// Named text documents in the player's cloud account. It signs in when it starts, and reports through events. There
/// are no retries and no time-outs: callers bound their own waiting.
class nvCloud : public nvSingleton<nvCloud> {
public:
    static void Describe(Schema<nvCloud>& schema);

    virtual void Init(bool login) = 0;
    virtual void Login() = 0;
    virtual bool IsLogin() const = 0;
    bool IsCloud() const { return IsLogin(); }
    virtual void Load(std::string name) = 0;
    /// Does nothing, and raises nothing, unless `IsCloud`.
    virtual void Save(std::string name, std::string content) = 0;

    /// Empty until signed in.
    const std::string& ID() const { return m_sID; }
    const std::string& Name() const { return m_sName; }

    Event<> OnLoginSuccess;
    Event<> OnLoginFail;
    /// "OK" or "FAIL".
    Event<const std::string&> OnLoginResult;
    /// "OK" or "FAIL", and the document's name.
    Event<const std::string&, const std::string&> OnSaveResult;
    /// The content (empty if never saved), or "FAIL" if it could not be opened, or "LOADFAIL" if it could not be read;
    /// and the document's name.
    Event<const std::string&, const std::string&> OnLoadResult;

    bool OnStartOnceLogin = true;

protected:
    void Start() override { Init(OnStartOnceLogin); }

    std::string m_sID;
    std::string m_sName;
};

/// The cloud of a platform with a games service, `CloudSaves`.
class nvCloudAndroid : public nvCloud {
public:
    /// Always signs in, a frame later.
    void Init(bool login) override;
    void Login() override;
    bool IsLogin() const override;
    void Load(std::string name) override;
    void Save(std::string name, std::string content) override;
};

/// For a platform with no games service: nothing is ever saved, loaded or raised.
class nvCloudEngine : public nvCloud {
public:
    void Init(bool login) override;
    void Login() override {}
    bool IsLogin() const override { return false; }
    void Load(std::string name) override {}
    void Save(std::string name, std::string content) override {}
};

/// The cloud that this build uses.
class nvCloudStorageMng : public nvCloudAndroid {
public:
    static Ref<nvCloud> GetOrCreate() { return nvCloud::GetOrCreate<nvCloudStorageMng>(); }
};
