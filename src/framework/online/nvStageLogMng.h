#pragma once

#include <functional>
#include <string>

#include "engine/core/OrderedMap.h"
#include "engine/io/Http.h"
#include "framework/foundation/nvSingleton.h"
#include "framework/online/nvNetwork.h"

/// The counters of one key of a log.
class nvStage {
public:
    void Update(std::string_view field, int count);
    /// "field;" or "field:count;" for each.
    std::string ToData() const;

private:
    OrderedMap<std::string, int> m_dicFields;
};

class nvStageList {
public:
    void Update(std::string_view key, std::string_view field, int count) { m_dicStages[key].Update(field, count); }
    /// A line "key=counters" for each.
    std::string ToData() const;
    bool IsLog() const { return !m_dicStages.empty(); }
    void Clear() { m_dicStages.Clear(); }

private:
    OrderedMap<std::string, nvStage> m_dicStages;
};

/// Counts which steps of the game were reached at which level, in memory, and posts the counters when the game leaves
/// the front or asks for it. A failed post loses them.
class nvStageLogMng : public nvSingleton<nvStageLogMng> {
public:
    static void Describe(Schema<nvStageLogMng>& schema);

    /// Applies the remote policy: logging goes off for a short address, or when this component is older than required.
    /// Where the configuration names no address, pass `ServerUrl`.
    void Set(const std::string& serverUrl, const std::string& requiredVersion);
    void SetServer(const std::string& serverUrl);
    void SetCategory(const std::string& category);
    const std::string& GetCategory() const { return m_sCategory; }
    void SetEnable(bool enable) { IsEnable = enable; }

    void Stage(const std::string& category, int stage, const std::string& code, int count = 1);
    /// A code "category:name" counts in that category.
    void Stage(int stage, const std::string& code, int count = 1);
    void Daily(const std::string& code, int count = 1);
    bool IsLog() const;

    void SendServer();
    /// Sends, and runs the action once the send has ended or at once when there is nothing to send.
    void SetQuit(std::function<void()> action);
    void PostHTTP(const std::string& url, const HttpFields& fields, onRecvHTTP onRecv);
    void OnQuit();

    /// Empty ones are taken from the settings.
    std::string AppID, ServerUrl;
    std::string Ver = "210811";
    bool IsEnable = true;
    bool IsTestMode = false;
    int ServerTimeOut = 15;
    std::function<std::string()> VerProvider;

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    void Post();

    std::string m_sCategory, m_sKey, m_sVer;
    nvStageList m_stageLog, m_dailyLog;
    std::function<void()> m_actQuit;
};
