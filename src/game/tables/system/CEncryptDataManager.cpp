#include "game/tables/system/CEncryptDataManager.h"

#include "engine/core/Log.h"
#include "engine/core/Regex.h"
#include "engine/core/Strings.h"
#include "framework/foundation/codecs/nvBase64.h"
#include "framework/online/marketing/nvAFlyerMng.h"
#include "framework/online/marketing/nvFBaseAnalyticsMng.h"
#include "game/tables/TableRow.h"

namespace {

bool PassesComparison(int value, std::string_view rule) {
    const size_t signLength = std::min(rule.find_first_not_of("<>!="), rule.size());
    const std::string_view sign = rule.substr(0, signLength);
    const auto bound = Strings::ParseInt(rule.substr(signLength));
    if (!bound) return false;
    if (sign == "<=") return value <= *bound;
    if (sign == "!=") return value != *bound;
    if (sign == ">") return value > *bound;
    if (sign == "<") return value < *bound;
    if (sign == "=") return value == *bound;
    return (sign.empty() || sign == ">=") && value >= *bound;
}

bool PassesRange(int value, std::string_view rule) {
    const auto ends = Strings::Split(rule, '~');
    const auto low = Strings::ParseInt(ends.front()), high = Strings::ParseInt(ends.back());
    return ends.size() == 2 && low && high && *low <= value && value <= *high;
}

}  // namespace

CEncryptDataManager::CEncryptDataManager() {
    for (const TableRow& row : TableRow::Take("encrypt_data")) Set(row.Id, {Strings::Trim(row.Text("data"))});
}

bool CEncryptDataManager::SendLog(std::string_view id, const OrderedMap<std::string, nvEncrypt>& values) const {
    const CEncryptData* row = Find(id);
    if (!row) return false;

    static const Regex kMarker(R"(9\d{2})");
    const Json definition =
        Json::Parse(kMarker.Replace(nvBase64::DecodeCrypt(row->Data), [&](const RegexMatch& marker) {
            const nvEncrypt* value = values.Find(marker.Value());
            if (!value) return marker.Value();
            // Escaped, so that a quote in a value cannot change the definition around it.
            const std::string quoted = Json(value->AsString()).ToString();
            return quoted.substr(1, quoted.size() - 2);
        }));

    const std::string key = definition["key"].AsString();
    OrderedMap<std::string, std::string> data;
    for (const auto& [written, value] : definition["param"].Members()) {
        const bool isSent = written.starts_with('@');
        const std::string name = written.substr(isSent ? 1 : 0);
        for (const std::string& ruleName : {key + "." + name, name})
            if (!CheckValid(value.AsInt(), definition["valid"][ruleName].AsString())) return false;
        if (isSent) data.Set(name, value.AsString());
    }
    if (data.empty()) {
        Log::Error("an encrypted value was asked for with no name");
        return false;
    }
    EventLog(key, data);
    return true;
}

bool CEncryptDataManager::CheckValid(int value, std::string_view written) {
    if (written.empty()) return true;
    const std::string rule = Strings::Trim(written);
    const auto passes = [&](const std::string& part) { return CheckValid(value, Strings::Trim(part)); };
    if (Strings::Contains(rule, "||"))
        return std::ranges::none_of(Strings::Split(rule, "||", Strings::Empties::Drop), passes);
    if (Strings::Contains(rule, "&&"))
        return !std::ranges::all_of(Strings::Split(rule, "&&", Strings::Empties::Drop), passes);
    return Strings::Contains(rule, '~') ? PassesRange(value, rule) : PassesComparison(value, rule);
}

void CEncryptDataManager::EventLog(const std::string& code, const OrderedMap<std::string, std::string>& data) {
    if (code.empty() || data.empty()) return;
    nvAFlyerMng::Do([&](nvAFlyerMng& attribution) { attribution.EventLog(code, data); });
    nvFBaseAnalyticsMng::Do([&](nvFBaseAnalyticsMng& analytics) { analytics.Log(code, data); });
}
