#pragma once

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "framework/foundation/containers/nvRivetArray.h"
#include "framework/foundation/nvSingleton.h"
#include "framework/foundation/random/nvProbabilityCenter.h"
#include "framework/online/nvNetwork.h"

class CodeDesk;
class ExceptionTrail;
class nvEncryptDB;
struct HttpRequest;

enum class EEAUserState {
    /// Not known yet.
    None,
    No,
    /// In the European Economic Area, and has not consented.
    Yes,
    Accept
};

enum class CSResult {
    /// No usable reply.
    None,
    Error,
    /// No such code.
    Empty,
    /// The code exists, but its grant is not ready.
    Ready,
    /// Granted now: the caller must give the items.
    Response,
    /// Used already.
    Success
};
using CouponResult = CSResult;

/// Where a server-side array is read: on the server, on the device, or on the device only when that is a phone.
enum class RvRealArray { Yes, No, Switch };

/// The client of the framework server, and the holder of what comes from it: configuration, tables and draws. A request
/// is one attempt; it answers on a later frame, and a failure gives a default. Its callback belongs to this component,
/// so a screen wraps one in `Owned`.
class nvRivetMng : public nvSingleton<nvRivetMng> {
public:
    using Fields = OrderedMap<std::string, std::string>;
    using Text = const std::string&;
    using Items = std::vector<nvItemPtr>;

    static constexpr const char* COMPONENT_VERSION = "20251220.1";

    static void Describe(Schema<nvRivetMng>& schema);
    nvRivetMng();
    ~nvRivetMng() override;

    // ---- The device (nvRivetMng.cpp)

    Text GetGEO() const { return m_sGEO; }
    Text GetCountryCode() const { return m_sCC; }
    /// See `DeviceIdentity::PlatformLetter`.
    Text GetOS() const { return m_sOS; }
    static std::string GetRivetVer() { return COMPONENT_VERSION; }
    bool IsIOS() const { return m_sOS == "I"; }
    bool IsOneStore() const { return m_sOS == "O" || m_sOS == "U"; }
    static bool IsNetwork() { return nvNetwork::IsAvailable(); }

    // ---- The remote configuration. An absent or null key gives the default; a value that does not convert gives 0.

    const Json& findNode(std::string_view key) const { return m_jsonRivet[key]; }
    int GetInt(std::string_view key, int fallback = 0) const { return GetNode(key, fallback).AsInt(); }
    int64_t GetLong(std::string_view key, int64_t fallback = 0) const { return GetNode(key, fallback).AsLong(); }
    float GetFloat(std::string_view key, float fallback = 0) const { return GetNode(key, double{fallback}).AsFloat(); }
    double GetDouble(std::string_view key, double fallback = 0) const { return GetNode(key, fallback).AsDouble(); }
    bool GetBool(std::string_view key, bool fallback = false) const { return GetNode(key, fallback).AsBool(); }
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    nvEncrypt GetEncrypt(std::string_view key, nvEncrypt fallback = 0) const;
    Json GetNode(std::string_view key, const Json& fallback = {}) const;
    using Component::GetNode;

    /// Runs the action at once when there is no network or a reply has come; otherwise subscribes it to `OnConfigOK`.
    void OnConfigRecvOK(const Object* owner, std::function<void()> action);
    /// Hands over the reply's app-update flag: at once when there is one, otherwise at every later reply.
    void CheckAppAutoUpdate(std::function<void(int)> onFlag);
    /// For tools and tests: fixes a key, or "block.key" of the user configuration, for the rest of this run.
    void Override(const std::string& key, const Json& value);
    void downloadRivetConfig(int version, onRecvHTTP onRecv);
    void onRecvData(const HttpReply& reply);

    /// A configuration reply was accepted.
    Event<> OnConfigOK;

    // ---- The user configuration: the same, by block

    void LoadUConfig();
    const Json& findNodeCfg(std::string_view block, std::string_view key) const { return m_jsonUConfig[block][key]; }
    int GetIntCfg(std::string_view block, std::string_view key, int fallback = 0) const;
    float GetFloatCfg(std::string_view block, std::string_view key, float fallback = 0) const;
    double GetDoubleCfg(std::string_view block, std::string_view key, double fallback = 0) const;
    bool GetBoolCfg(std::string_view block, std::string_view key, bool fallback = false) const;
    std::string GetStringCfg(std::string_view block, std::string_view key, std::string_view fallback = {}) const;
    nvEncrypt GetEncryptCfg(std::string_view block, std::string_view key, nvEncrypt fallback = 0) const;
    Json GetNodeCfg(std::string_view block, std::string_view key, const Json& fallback = {}) const;

    // ---- The server's time, and consent

    /// The device's local wall clock, in seconds since 1970.
    static int64_t GetUnixTimeStamp(int offset = 0);
    /// 0 clears it.
    void SetServerTime(int64_t time);
    void CheckServerTime();
    void OnResultServerTime(const HttpReply& reply);
    /// The server's time when the app started, and its lead over the device. Both are 0 until it is known.
    int64_t GetServerTime() const { return m_lServerTime; }
    int64_t GetServerTimeDiff() const { return m_lServerTimeDiff; }
    /// The server's time now, or 0.
    int64_t GetServerTimestamp() const;
    Event<> OnTimeOK;

    bool IsEEAUser() const { return m_enumEEAUser == EEAUserState::Yes || IsEEAUserAccept(); }
    bool IsEEAUserAccept() const { return m_enumEEAUser == EEAUserState::Accept; }
    /// Answers `Yes` when consent must be asked for, `No` when not, and `None` when the lookup failed.
    void CheckEEAUser(std::function<void(EEAUserState)> onResult);
    void OnRecvEEAUser(const HttpReply& reply);
    void AcceptEEAUser();
    /// Consent is asked for again at the next start.
    void ResetGDPR();

    // ---- Tables (nvRivetMng.Tables.cpp). A missing one is empty.

    /// These do nothing once loaded.
    void LoadArray();
    void LoadProbability();
    void LoadBundleInfo();

    /// The rows by id, or in order. Every caller gets the same rows, and must not change them. Either reader uses up
    /// the table's source, so a table is read in one way only, and not again once it is removed.
    Json GetObjectArray(Text id);
    Json GetArray(Text id);
    void RemoveObjectArray(Text id);
    void RemoveArray(Text id);
    /// The table by columns, for building rows one at a time. The source stays.
    nvRivetArray JSONSource(Text id);
    static Json JSONSourceToObject(const nvRivetArray& table, int row);
    static Json JSONSourceToObject(const nvRivetArray& table, const Json& row);
    static Json parseSourceToObject(const Json& source);
    /// The table's source, or a null.
    Json GetJSON(Text id);
    Json LoadFromBundle(Text id);
    Json LoadFromSplitFile(Text id);

    static std::string GetRivetPath(Text name) { return "/Rivet/" + name + ".txt"; }
    /// The tables packaged with the game are what it falls back on, so each must be whole: empty or damaged, the game
    /// would play on with no orders and write that into the save. Throws std::runtime_error, in words for the player,
    /// naming the first that does not read as a table. Called before the save is opened.
    static void CheckPackagedTables();
    static std::string GetBundleFilePath(Text bundle);
    static std::string GetArrayFilePath(Text id);
    std::string SplitStr() const { return IsSplitArray ? "_split" : ""; }
    /// The packaged check document.
    Json LoadRivetCache(bool reload = false);

    // Item lists are rows of [id, count, rate, attribute].

    static Items JSONToItemArray(const Json& list, bool atLeastOne = false);
    /// Counts are raised to 1.
    static Items JSONToItemArray(const std::vector<Json>& lists);
    static nvItemPtr JSONToItem(const Json& list, int index = 0, bool atLeastOne = false);
    static std::vector<nvEncrypt> JSONToEncryptArray(const Json& list);
    /// The id, or the count, of a list's row; of anything else its own value; of a null the default.
    static std::string JSONToString(const Json& node, int index = 0, std::string_view fallback = {});
    static int JSONToNum(const Json& node, int index = 0, int fallback = 0);

    // ---- Draws. See `nvProbabilityCenter`.

    void SetProbabilitySeed(uint32_t seed) { m_rand.Seed(seed); }
    /// Picks by `xRate`, where 0 counts as 100, with this component's own generator.
    nvItemPtr GetProbability(const Items& items);

    nvProbabilityItemPtr GetProbability(std::string_view id, int level = 0, nvWell512* generator = nullptr);
    nvProbabilityItemPtr GetProbability(std::string_view id, int level, int redirectLevel,
                                        nvWell512* generator = nullptr);
    nvProbabilityItemPtr GetProbabilityFiltered(std::string_view id, int level, const nvProbability::Filter& exclude,
                                                nvWell512* generator = nullptr);
    std::vector<nvEncrypt> GetProbabilityList(const Items& given, std::string_view id, int level = 0, int draws = 1,
                                              nvWell512* generator = nullptr);
    std::deque<nvEncrypt> GetProbabilityQueue(const Items& given, std::string_view id, int level = 0, int draws = 1,
                                              nvWell512* generator = nullptr);
    std::deque<nvEncrypt> GetProbability(const Items& given, std::string_view id, int level = 0, int draws = 1,
                                         nvWell512* generator = nullptr);
    Items GetProbabilityItemList(Items given, std::string_view id, int level = 0, int draws = 1, bool shuffle = false,
                                 nvWell512* generator = nullptr);
    std::vector<nvProbabilityItemPtr> GetRateList(std::string_view id, int level = 0) const;
    bool SetProbabilityItemEnabled(std::string_view id, std::string_view item, bool enabled);
    bool RemoveProbabilityItem(std::string_view id, std::string_view item);
    bool ChangeProbabilityID(std::string_view id, std::string_view newId);

    // ---- Downloads for developers (nvRivetMng.Downloads.cpp). What they store is used from the next start.

    /// Only reports the configuration's size, in `LogBox`.
    void DownloadConfig();
    void DownloadUConfig();
    void DownloadArray();
    void DownloadProbability();
    void Log(Text text, bool lineFeed = true);

    /// "Config", "UConfig", "Array" or "Probability"; and "OK" or a word for failure.
    Event<Text, Text> OnDownloadResult;
    std::string LogBox;

    // ---- Logs (nvRivetMng.Logs.cpp)

    void SendLog(Text code, Text log, Text userId = {}, int level = 0);
    void SendCardAlbumLog(Fields fields, onRecvHTTP onRecv = {});
    void GameLog(Text category, Text userId, int level, const Fields& data, const Fields& extra = {});
    void SendReview(int stars, Text review);
    /// Leaves a breadcrumb. From the first one on, the first fault of the run is reported with the latest of them.
    void ExceptionLog(Text breadcrumb);
    void SendExceptionLog(Text message, Text stackTrace);

    static inline std::function<std::string()> ExceptionStateProvider;
    /// The player's id and level.
    static inline std::function<std::pair<std::string, int>()> ExceptionUserProvider;

    // ---- Saves on the server (nvRivetMng.Saves.cpp). These five answer with the raw reply.

    void SendData(Text code, Text userId, Text userName, int level, Text name, Text title, Text data,
                  onRecvHTTP onRecv = {});
    void LoadData(Text userId, onRecvHTTP onRecv);
    /// A support restore, used up by this player.
    void LoadCSData(Text index, Text userId, onRecvHTTP onRecv);
    void SaveDataList(Text userId, int64_t time, onRecvHTTP onRecv);
    void DeleteData(Text userId, onRecvHTTP onRecv = {});
    /// A developer's numbered copy of the save, kept apart from the player's own uploads. Each answers in key=value
    /// pairs with "result" ("OK"), and a load also with "utime" and "data" (Base64).
    void SendSlot(Text userId, int slot, int level, Text name, Text title, Text data, onRecvHTTP onRecv);
    void LoadSlot(Text userId, int slot, onRecvHTTP onRecv);
    void DeleteSlot(Text userId, int slot, onRecvHTTP onRecv = {});

    // These answer first with the server's result, or "" for no usable reply, or "pkey" for a wrongly signed one.

    void LoadCSRestoreData(Text index, Text userId, std::function<void(Text result, Text data)> onResult);
    void DataMove_Export(Text userId, int level, int sequence, Text title, Text data,
                         std::function<void(Text result, Text index, Text random)> onResult);
    void DataMove_State(Text index, Text random, Text userId, bool checkPlatform,
                        std::function<void(Text result, int level)> onResult);
    void DataMove_Import(Text index, Text random, Text userId,
                         std::function<void(Text result, int level, Text data)> onResult);
    void DataMove_Cancel(Text index, Text random, Text userId, std::function<void(Text result)> onResult);
    /// A restore and an import carry a random mark of their taking, kept in the preferences until the received save
    /// is written: asked again after a kill, the server answers the same taking again. Forget it in the same write.
    static std::string TakeMark(Text what);
    static void ForgetTake(Text what);

    // ---- Support codes and coupons (nvRivetMng.Codes.cpp)

    using CodeCallback = std::function<void(const Items& items, CSResult result)>;

    /// Opens the state that the rest need, in this store or else in one of its own.
    void CS_Set(nvEncryptDB* store = nullptr);
    /// Until when, by `GetUnixTimeStamp`, the screen should refuse another try.
    int64_t CS_DelayTimer() const;
    /// The code whose grant was not ready.
    std::string CS_GetCode() const;
    void CS_Request(Text code, CodeCallback onResult, Text userId, int level, Text information);
    /// Reports a problem with the last request.
    void CS_Log(Text text);

    void Coupon_Set(nvEncryptDB* store = nullptr);
    int64_t Coupon_DelayTimer(Text category) const;
    std::string Coupon_GetCode(Text category) const;
    void Coupon_Request(Text category, Text code, CodeCallback onResult, Text userId, int level,
                        const Fields& extra = {});
    void Coupon_Log(Text text);

    // ---- Server-side arrays and uploads (nvRivetMng.Arrays.cpp). Callbacks get the caller's tag back.

    using LoadCallback = std::function<void(const std::any& tag, const Json& rows)>;
    using SaveCallback = std::function<void(const std::any& tag, const HttpReply& reply)>;

    const nvRivetArray& Real_GetArraySource(Text table);
    static Json Real_JSONSourceToObject(const nvRivetArray& table, const Json& row, const std::vector<bool>* columns);
    /// One row, or all for an empty id, with the columns whose names match the pattern.
    Json Real_LoadArrayLocal(Text table, Text rowId = {}, Text pattern = {});
    void Real_LoadArray(std::any tag, Text table, Text rowId, LoadCallback onLoad, Text pattern = {},
                        RvRealArray mode = RvRealArray::Switch);
    void Real_SaveArray(std::any tag, Text table, const Json& rows, SaveCallback onSave);
    void Real_SaveSingleArray(std::any tag, Text table, Text rowId, const Json& row, SaveCallback onSave);
    void Real_SaveThumbPng(std::any tag, Text table, Text rowId, Text png, int size, SaveCallback onSave);
    /// `file` has "fieldName", "fileName" and "mimeType"; without them it is a PNG.
    void UploadBinaryFile(Text url, std::any tag, const Fields& fields, Text bytes, const Fields& file,
                          SaveCallback onSave);

    // ---- Requests (nvRivetMng.Requests.cpp)

    static constexpr int kTimeOut = 20;

    void GetHTTP(Text url, onRecvHTTP onRecv, int timeOut = kTimeOut, bool withUserAgent = false);
    void PostHTTP(Text url, const Fields& fields, onRecvHTTP onRecv);
    /// The same for a path on the server; they add the game's id.
    void ServerGet(Text path, onRecvHTTP onRecv, int timeOut = kTimeOut, bool withUserAgent = false);
    void ServerPost(Text path, const Fields& fields, onRecvHTTP onRecv);
    Text getUserAgent();
    /// The address of a path on the server, with the fields after "q=" in the transport codec's form.
    std::string Query(const char* path, const Fields& fields) const;
    /// A reply in that form; a null unless it holds an object.
    static Json DecodeReply(const HttpReply& reply);

    /// A separator or a "%" inside a value is percent-encoded, so that no value can add a field.
    static std::string DictionaryToBase64Encode(const Fields& fields, std::string_view separator = "&");
    static std::string DictionaryToBase64Encrypt(const Fields& fields, std::string_view separator = "&");

    // ---- Settings. Empty addresses and ids are taken from server.json.

    std::string ServerUrl, AppID, CfgID, EEAUserUrl;
    bool IsSplitArray = false;
    bool IsZipUse = false;
    /// Ends the name of every cache file.
    std::string TestVer = "20221209";
    bool OnStartLoadConfig = true, OnStartLoadArray = true, OnStartLoadProbability = true;
    bool EEAUserCheck = false;
    bool IsExceptionLog = false;
    /// The configuration keys that switch fault reports on and list their app versions, on every platform.
    std::string AndroidExceptionUse = "AndroidExceptionUse", AndroidVerList = "AndroidVerList";
    bool IsGameLog = true;
    std::string GameLogVer = "20230604.1";

protected:
    void OnSingletonAwake() override { Init(); }

private:
    void Init();
    void Update() override;
    int64_t SecondsSinceStart() const;
    /// The copy in the device's storage, else the packaged one.
    Json loadJson(Text name) const;
    Json LoadPackagedTables(Text path) const;
    Json TakeSource(Text id);

    void onRecvConfig(const HttpReply& reply);
    void Download(Text path, std::string kind, const char* failure, bool (*isSound)(const Json& member));

    void Send(HttpRequest request, onRecvHTTP onRecv);
    std::string WithGameId(Text path) const;

    /// The action and the game's id, `signedPart`, the time and the signature, then `rest`.
    Fields SignedFields(const char* action, const Fields& signedPart, const Fields& rest = {}) const;
    /// Sends the fields once the player of their "uid" has signed them with its key (see `ServerPass`).
    void SendSigned(Fields fields, std::function<void(const Fields& sent)> send);
    void GetRecord(Fields fields, onRecvHTTP onRecv);
    /// Hands on the reply if its signature is right, and otherwise a document with only a result.
    static onRecvHTTP CheckedReply(Fields request, std::function<void(const Json&)> onReply);

    const std::vector<bool>* ColumnFlags(Text table, Text pattern);

    std::string m_sGEO, m_sCC, m_sOS;
    std::string m_sUserAgent;
    std::string m_sGameLogVer;

    Json m_jsonRivet, m_jsonUConfig, m_overrides;
    bool m_bConfigOk = false;
    int m_nAppUpdate = -1;
    std::function<void(int)> m_actAppUpdate;

    int64_t m_lServerTime = 0, m_lServerTimeDiff = 0;
    double m_startedAt = 0;
    EEAUserState m_enumEEAUser = EEAUserState::None;
    std::function<void(EEAUserState)> m_actEEAUser;

    Json m_jsonObject, m_jsonSplitCache, m_jsonRivetCache;
    OrderedMap<std::string, Json> m_dicObject, m_dicArray, m_dicBundleCache;
    OrderedMap<std::string, std::string> m_dicArrayToBundle;
    nvProbabilityCenter m_cProbabilityCenter;
    bool m_bProbabilityLoaded = false;
    nvWell512 m_rand;

    std::unique_ptr<ExceptionTrail> m_exceptionTrail;
    bool m_bExceptionLog = true;
    std::unique_ptr<CodeDesk> m_supportCodes, m_coupons;

    bool m_isMobileDevice = false;
    OrderedMap<std::string, nvRivetArray> m_dicRealArraySource;
    std::map<std::pair<std::string, std::string>, std::vector<bool>> m_dicRealArrayFilter;
    std::map<std::tuple<std::string, std::string, std::string>, Json> m_dicRealArray;
};
