#pragma once

#include "game/tables/Table.h"

/// An analytics event that the server defines. `Data` is JSON in the transport codec's form: "key" names the event,
/// "param" holds its values (those whose names begin with "@" are sent) and "valid" the rules that they must pass.
struct CEncryptData {
    std::string Data;
};

class CEncryptDataManager : public Table<CEncryptData> {
public:
    CEncryptDataManager();

    /// Fills the definition's markers, "900" to "999", from `values` and sends the event. False when the id has no row,
    /// a rule fails or there is nothing to send.
    bool SendLog(std::string_view id, const OrderedMap<std::string, nvEncrypt>& values) const;
    /// A rule is "5~7", a comparison such as ">=5" or "!=0", or a minimum. Rules joined by "||" or "&&" are negated:
    /// they describe the values to refuse.
    static bool CheckValid(int value, std::string_view rule);
    /// Sends an event to attribution and to analytics.
    static void EventLog(const std::string& code, const OrderedMap<std::string, std::string>& data);
};
