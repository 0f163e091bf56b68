#include "framework/online/purchases/nvCratelinkMng.h"

#include <algorithm>

#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "engine/io/Http.h"
#include "engine/io/Settings.h"
#include "engine/io/SystemClock.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/online/DeviceIdentity.h"
#include "framework/online/server/ServerPass.h"
#include "framework/services/text/nvInteger.h"
#include "platform/Device.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(nvCratelinkMng, Component);

namespace {

constexpr float kTimeOut = 20;
/// The store of the grant marks, one key a product.
constexpr std::string_view kGrantStore = "_Cratelink_";
constexpr std::string_view kGrantMark = "Granted:";

nvEncryptDB& GrantMarks() {
    return *nvEncryptDBMng::GetDB(kGrantStore);
}

std::string MarkOf(const nvCratelinkSKU& product) {
    return std::string(kGrantMark) + product.Idx() + ":" + product.OrderNo();
}

std::string Reveal(std::string_view text) {
    return nvCratelinkMng::crypt64decode(text);
}

}  // namespace

// ---- Products

nvCratelinkItem::nvCratelinkItem(std::string_view item, std::string_view count)
    : encryptItem(nvCratelinkMng::crypt64encode(item)), encryptNum(nvCratelinkMng::crypt64encode(count)) {}

std::string nvCratelinkItem::Item() const {
    return Reveal(encryptItem);
}

int nvCratelinkItem::Num() const {
    return nvInteger::Parse(Reveal(encryptNum));
}

std::shared_ptr<nvCratelinkSKU> nvCratelinkSKU::Parse(std::string_view text) {
    const auto fields = Strings::Split(text, ',');
    if (fields.size() < 8) return nullptr;
    auto product = std::make_shared<nvCratelinkSKU>();
    product->encryptIdx = fields[0];
    product->encryptOrderNo = fields[1];
    product->encryptSKU = fields[2];
    product->encryptPrice = fields[3];
    product->itemList = nvCratelinkMng::ParseItemList(fields[4]);
    product->encryptQuantity = fields[5];
    product->encryptTitle = fields[6];
    product->HKey = fields[7];
    return product;
}

std::string nvCratelinkSKU::Idx() const {
    return Reveal(encryptIdx);
}

std::string nvCratelinkSKU::OrderNo() const {
    return Reveal(encryptOrderNo);
}

std::string nvCratelinkSKU::SKU() const {
    return Reveal(encryptSKU);
}

std::string nvCratelinkSKU::Title() const {
    return Reveal(encryptTitle);
}

int nvCratelinkSKU::Price() const {
    return nvInteger::Parse(Reveal(encryptPrice));
}

int nvCratelinkSKU::Quantity() const {
    return nvInteger::Parse(Reveal(encryptQuantity));
}

int nvCratelinkSKU::Amount() const {
    return Numbers::WrapMultiply(Price(), Quantity());
}

// ---- The service

void nvCratelinkMng::Describe(Schema<nvCratelinkMng>& schema) {
    schema.Field("AppID", &nvCratelinkMng::AppID).Field("ServerURL", &nvCratelinkMng::ServerURL);
}

void nvCratelinkMng::OnSingletonAwake() {
    if (AppID.empty()) AppID = Settings::GetString("server.appId");
    m_sServerURL = ServerURL.empty() ? Wire::Address("purchases") : ServerURL;
    m_sGEO = Platform::Get<Device>().Region();
    m_sCC = Platform::Get<Device>().CountryCode();
    m_sOS = Platform::Get<Device>().IsAndroid() ? "A" : DeviceIdentity::PlatformLetter();
}

void nvCratelinkMng::Init(const std::string& userId, int level, const std::string& xid,
                          std::function<void(nvCratelinkPurchasedState)> onList) {
    m_sUID = userId;
    m_nULv = level;
    if (Strings::IsBlank(xid)) {
        if (onList) onList(nvCratelinkPurchasedState::IDNotFound);
        return;
    }
    m_sXID = xid;
    m_actSKUList = std::move(onList);
    CheckSKUList();
}

void nvCratelinkMng::CheckSKUList() {
    postHTTP({{"act", "PurchasedList"}, {"uid", m_sUID}, {"ulv", std::to_string(m_nULv)}, {"xid", m_sXID}},
             [this](const Wire::Fields& reply) { OnRecvList(reply); });
}

void nvCratelinkMng::OnRecvList(const Wire::Fields& reply) {
    using enum nvCratelinkPurchasedState;
    const auto report = [onList = m_actSKUList](nvCratelinkPurchasedState state) {
        if (onList) onList(state);
    };
    m_listSKU.clear();
    const std::string result = reply.Get("result");
    if (reply.empty()) return report(ServerError);
    if (result == "NoPayment") {
        ForgetFinished({});
        return report(NoPayment);
    }
    if (result == "Logout") return report(Logout);
    if (result != "PurchasedList") return report(ResultError);

    std::vector<Product> listed;
    for (const std::string& text : Strings::Split(reply.Get("skus"), "||", Strings::Empties::Drop)) {
        if (Product product = nvCratelinkSKU::Parse(text)) {
            listed.push_back(std::move(product));
        } else {
            Log::Warning("[nvCratelinkMng] a product with too few fields was skipped");
        }
    }
    ForgetFinished(listed);
    for (Product& product : listed) {
        // Granted here, but its end never reached the service. It is ended once the grant is on the disk.
        if (IsGranted(*product)) {
            FinishOnceSaved(product);
        } else {
            m_listSKU.push_back(std::move(product));
        }
    }
    if (IsPurchasedList()) report(PurchasedOK);
}

void nvCratelinkMng::ForgetFinished(const std::vector<Product>& listed) {
    nvEncryptDB& marks = GrantMarks();
    bool forgot = false;
    for (const std::string& key : marks.Keys()) {
        const bool waiting =
            std::ranges::any_of(listed, [&](const Product& product) { return MarkOf(*product) == key; });
        if (key.starts_with(kGrantMark) && !waiting) {
            marks.Remove(key);
            forgot = true;
        }
    }
    if (forgot) marks.Save();
}

bool nvCratelinkMng::IsGranted(const nvCratelinkSKU& product) {
    return GrantMarks().HasKey(MarkOf(product));
}

void nvCratelinkMng::Consume(Product product, Wire::Fields extra, Consumed onResult) {
    if (!product || product != GetSKU()) return;
    m_listSKU.erase(m_listSKU.begin());

    const Wire::Fields own{{"act", "Consume"},
                           {"uid", m_sUID},
                           {"ulv", std::to_string(m_nULv)},
                           {"idx", product->EncryptIdx()},
                           {"orderno", product->EncryptOrderNo()},
                           {"sku", product->EncryptSku()},
                           {"xid", m_sXID}};
    for (const auto& [name, value] : own) extra.Set(name, value);
    postHTTP(std::move(extra), [this, product, onResult](const Wire::Fields& reply) {
        using enum nvCratelinkConsumeState;
        if (reply.Get("result") != "ConsumeOK") {
            if (onResult) onResult(reply.empty() ? ServerError : ResultError, {});
            return;
        }
        // Handed over again after an earlier grant whose end was lost: there is nothing more to grant.
        if (IsGranted(*product)) {
            FinishOnceSaved(product);
            if (onResult) onResult(ResultError, {});
            return;
        }
        std::erase_if(m_listSKU, [&](const Product& listed) { return MarkOf(*listed) == MarkOf(*product); });
        // The mark goes into the preferences before the game grants, so that whichever save writes the grant holds
        // the mark too; the save after it writes both when the game has not saved.
        nvEncryptDB& marks = GrantMarks();
        marks.SetInt(MarkOf(*product), 1);
        marks.Save(false);
        if (onResult) onResult(ConsumeOK, ParseItemList(reply.Get("items")));
        nvEncryptDBMng::Save();
    });
}

void nvCratelinkMng::FinishOnceSaved(const Product& product) {
    // A mark that is only in memory may be lost with its grant, and the service would then never hand the product
    // over again.
    if (nvEncryptDBMng::Save()) Finish(product);
}

void nvCratelinkMng::Finish(const Product& product) {
    if (!product) return;
    postHTTP({{"act", "Finish"},
              {"uid", m_sUID},
              {"idx", product->EncryptIdx()},
              {"orderno", product->EncryptOrderNo()},
              {"sku", product->EncryptSku()},
              {"xid", m_sXID}},
             [](const Wire::Fields&) {});
}

void nvCratelinkMng::CheckID(const std::string& nickname,
                             std::function<void(nvCratelinkCheckIDState, const std::string&)> onResult) {
    postHTTP(
        {{"act", "CheckID"}, {"uid", m_sUID}, {"nickname", nickname}, {"ulv", std::to_string(m_nULv)}, {"xid", m_sXID}},
        [this, onResult](const Wire::Fields& reply) {
            using enum nvCratelinkCheckIDState;
            const std::string result = reply.Get("result");
            if (result == "NewID") m_sXID = reply.Get("xid");
            if (!onResult) return;
            if (result == "NewID" || result == "CheckID") return onResult(result == "NewID" ? NewID : CheckOK, m_sXID);
            onResult(reply.empty() ? ServerError : ResultError, "");
        });
}

bool nvCratelinkMng::IsXID() const {
    return !Strings::IsBlank(m_sXID);
}

std::string nvCratelinkMng::GetDisplayID() const {
    return crypt64decode(m_sXID);
}

// ---- The wire

std::string nvCratelinkMng::crypt64encode(std::string_view text) {
    return Wire::Scramble(text, Settings::GetString("server.purchaseKey"));
}

std::string nvCratelinkMng::crypt64decode(std::string_view text) {
    return Wire::Unscramble(text, Settings::GetString("server.purchaseKey"));
}

int64_t nvCratelinkMng::timestamp() {
    return SystemClock::UtcNow().EpochSeconds();
}

std::vector<nvCratelinkItem> nvCratelinkMng::ParseItemList(std::string_view scrambled) {
    std::vector<nvCratelinkItem> items;
    for (const std::string& line : Strings::Split(crypt64decode(scrambled), ',')) {
        if (const auto parts = Strings::Split(line, ':'); parts.size() >= 2) items.emplace_back(parts[0], parts[1]);
    }
    return items;
}

std::optional<Wire::Fields> nvCratelinkMng::parseQueryString(const HttpReply& reply) const {
    const Wire::Fields envelope = Wire::Parse(reply.value_or(""));
    if (!envelope.Contains("q")) return std::nullopt;
    const std::string text = crypt64decode(envelope.Get("q"));
    if (envelope.Get("hkey") != Wire::Sign("purchaseReply", {{"app", AppID}, {"text", text}})) return std::nullopt;
    return Wire::ParseForm(text);
}

void nvCratelinkMng::postHTTP(Wire::Fields fields, Handler handler) {
    fields.Set("app", AppID);
    fields.Set("htime", std::to_string(timestamp()));
    fields.Set("cc", m_sCC);
    fields.Set("geo", m_sGEO);
    fields.Set("os", m_sOS);
    fields.Set("ver", DeviceIdentity::AppVersion());

    ServerPass::WithKey(this, fields.Get("uid"), [this, fields, handler](const ServerPass::Signer& sign) mutable {
        sign(fields);
        const std::string query = Wire::Join(Wire::Escaped(fields));
        const std::string url = m_sServerURL + "?hkey=" + Wire::Sign("purchaseRequest", {{"query", query}});
        Http::Send(HttpRequest::PostForm(url, {{"q", crypt64encode(query)}}, kTimeOut), this,
                   [this, handler](const HttpResponse& response) {
                       const auto reply = parseQueryString(ReplyOf(response));
                       handler(reply && reply->Contains("result") ? *reply : Wire::Fields());
                   });
    });
}
