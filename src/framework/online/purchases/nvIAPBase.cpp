#include <cmath>
#include <ranges>

#include "engine/core/Crypto.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/io/Preferences.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/online/purchases/nvIAPMng.h"
#include "framework/online/server/nvRivetMng.h"
#include "platform/Device.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(nvIAPBase, Component);

namespace {

constexpr const char* kPriceHashKey = "_IAPPrice_Hash";

}  // namespace

void nvIAPProductItem::Describe(Schema<nvIAPProductItem>& schema) {
    schema.Field("Item", &nvIAPProductItem::Item)
        .Field("IsConsumable", &nvIAPProductItem::IsConsumable)
        .Field("Price", &nvIAPProductItem::Price)
        .Field("Android", &nvIAPProductItem::Android)
        .Field("IOS", &nvIAPProductItem::IOS)
        .Field("OneStore", &nvIAPProductItem::OneStore);
}

void nvIAPLanguageLocalizedPrice::Describe(Schema<nvIAPLanguageLocalizedPrice>& schema) {
    schema.Field("IsOn", &nvIAPLanguageLocalizedPrice::IsOn)
        .Field("Language", &nvIAPLanguageLocalizedPrice::Language)
        .Field("CUR", &nvIAPLanguageLocalizedPrice::CUR)
        .Field("Format", &nvIAPLanguageLocalizedPrice::Format);
}

void nvIAPBase::Describe(Schema<nvIAPBase>& schema) {
    schema.Field("IsRivetkitLink", &nvIAPBase::IsRivetkitLink)
        .Field("RivetkitArrayID", &nvIAPBase::RivetkitArrayID)
        .Field("ProductList", &nvIAPBase::ProductList)
        .Field("LanguageLocalizedPrice", &nvIAPBase::LanguageLocalizedPrice);
}

std::string nvIAPReceipt::LogData() const {
    return Format("{0}@{1}/{2}/{3}/{4}", ProductID, Tail(TransactionID), OrderNo, MetaCUR, MetaPrice);
}

std::string nvIAPReceipt::Tail(const std::string& transactionId) {
    constexpr size_t kShown = 8;
    if (transactionId.empty()) return "-";
    return transactionId.substr(transactionId.size() - std::min(kShown, transactionId.size()));
}

// ---- Products

void nvIAPBase::ParseIAPItemList(nvIAPType type) {
    if (std::exchange(m_bParsed, true)) return;
    if (!IsRivetkitLink || RivetkitArrayID.size() <= 1) {
        for (const nvIAPProductItem& listed : ProductList) {
            if (listed.Item.size() > 1) AddItem(listed, type, {});
        }
        return;
    }
    const Json rows = nvRivetMng::inst()->GetObjectArray(RivetkitArrayID);
    for (const auto& [id, row] : rows.Members()) {
        AddItem({id, row["consumable"].AsBool(), row["price"].AsInt(), row["android"].AsString(), row["ios"].AsString(),
                 row["onestore"].AsString()},
                type, row);
    }
}

void nvIAPBase::AddItem(const nvIAPProductItem& listed, nvIAPType type, const Json& row) {
    std::string product;
    if (type != nvIAPType::IAP_ANDROID)
        product = Strings::Trim(type == nvIAPType::IAP_IOS ? listed.IOS : listed.OneStore);
    if (product.empty()) product = Strings::Trim(listed.Android);
    if (product.size() <= 1) product = listed.Item;

    const bool withdrawn = !row.IsNull() && product.starts_with("xxx");
    if (listed.Price < 1 || withdrawn) return;
    if (m_dicItem.Contains(listed.Item) || !m_dicProduct.TryAdd(product, listed.Item)) {
        return Log::Warning("[IAP] {} repeats an item or a product id and is not sold", listed.Item);
    }
    m_dicItem.Set(listed.Item, {listed.Item, listed.Price, product, listed.IsConsumable, row});
}

const nvIAPItem* nvIAPBase::GetItem(const std::string& item) const {
    return m_dicItem.Find(item);
}

int nvIAPBase::GetPrice(const std::string& item) const {
    const nvIAPItem* found = GetItem(item);
    return found ? found->Price : 0;
}

bool nvIAPBase::IsConsumable(const std::string& item) const {
    const nvIAPItem* found = GetItem(item);
    return !found || found->IsConsumable;
}

std::string nvIAPBase::GetItemFromProduct(const std::string& product) const {
    return m_dicProduct.Get(product);
}

std::string nvIAPBase::GetProductFromItem(const std::string& item) const {
    const nvIAPItem* found = GetItem(item);
    return found ? found->Product : "";
}

// ---- Prices

bool nvIAPBase::SetStorePrice(const std::string& item, double price, const std::string& currency,
                              const std::string& text) {
    if (item.empty() || !(price > 0) || currency.empty()) return false;
    m_dicLocalizedPrice[item] = {price, currency, text};
    m_setStorePrice.insert(item);
    return true;
}

const nvIAPLocalizedPrice* nvIAPBase::GetLocalize(const std::string& item) const {
    return m_setStorePrice.contains(item) ? &m_dicLocalizedPrice.at(item) : nullptr;
}

std::string nvIAPBase::GetLocalizedPriceString(const std::string& item) const {
    const nvIAPLocalizedPrice* live = GetLocalize(item);
    return live ? ToText(live->localizedPrice) : "0";
}

std::string nvIAPBase::GetLocalizedPrice(const std::string& item, bool convert) const {
    const auto found = m_dicLocalizedPrice.find(item);
    if (found == m_dicLocalizedPrice.end()) return {};
    const auto& [price, currency, text] = found->second;
    // The store writes its prices for the player's locale, as a shop should show them.
    if (convert && !text.empty()) return text;

    const std::string language = Preferences::GetString("_Language", Platform::Get<Device>().SystemLanguage());
    for (const nvIAPLanguageLocalizedPrice& row : LanguageLocalizedPrice | std::views::reverse) {
        if (!convert || !row.IsOn || row.CUR != currency) continue;
        if (row.Language == language) {
            return Format(row.Format, Strings::Contains(row.Format, ":n") ? std::trunc(price) : price);
        }
        if (currency == "USD") return Format(row.Format, price);
    }
    return Format("{0} {1}", price, currency);
}

void nvIAPBase::loadPriceCache() {
    const std::string text = Preferences::GetString(PRICE_CACHE_KEY);
    if (Crypto::Md5Hex(text) != Preferences::GetString(kPriceHashKey)) return;
    for (const std::string& line : Strings::Split(text, '\n')) {
        const auto fields = Strings::Split(line, '\t');
        if (fields.size() != 3 || fields[2].empty()) continue;
        const double price = Strings::ParseDouble(Strings::Replace(fields[1], ",", "")).value_or(0);
        if (price > 0) m_dicLocalizedPrice[fields[0]] = {price, fields[2]};
    }
}

void nvIAPBase::SavePriceCache() {
    std::vector<std::string> lines;
    for (const auto& [item, price] : m_dicLocalizedPrice) {
        lines.push_back(Format("{0}\t{1}\t{2}", item, price.localizedPrice, price.isoCurrencyCode));
    }
    const std::string text = Strings::Join("\n", lines);
    const std::string hash = Crypto::Md5Hex(text);
    if (text.empty() || hash == Preferences::GetString(kPriceHashKey)) return;
    Preferences::SetString(PRICE_CACHE_KEY, text);
    Preferences::SetString(kPriceHashKey, hash);
    Preferences::Save();
}

// ---- Transactions already granted

void nvIAPBase::SetRectiptEncryptDB(nvEncryptDB* store) {
    x_dicReceipt = store->GetNewDictionary("_Receipt_");
}

bool nvIAPBase::AddReceipt(const std::string& item, const std::string& transactionId) {
    return m_dicReceipt.try_emplace(transactionId, Transaction{item}).second;
}

void nvIAPBase::SetUseReceipt(const std::string& transactionId) {
    const auto found = m_dicReceipt.find(transactionId);
    if (found == m_dicReceipt.end()) return;
    found->second.IsUsed = true;
    if (x_dicReceipt) x_dicReceipt->Update(transactionId, 1);
}

bool nvIAPBase::IsUseReceipt(const std::string& transactionId) const {
    const auto found = m_dicReceipt.find(transactionId);
    if (found != m_dicReceipt.end() && found->second.IsUsed) return true;
    return x_dicReceipt && x_dicReceipt->GetInt(transactionId) > 0;
}
