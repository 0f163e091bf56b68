#include "backend/Services.h"
#include "backend/Access.h"

namespace backend {

Reply ServeAccount(const Request& request) {
    const Wire::Fields fields = TransportFields(request.Query);
    CheckGame(fields);
    if (Required(fields, "action") != "issue") throw Refusal(kBadRequest, "no such action");
    const std::string key = IssueKey(request.Db, Required(fields, "uid"), Required(fields, "claim"));
    if (key.empty()) return TransportReply(Json::Object({{"result", "taken"}}));
    return TransportReply(Json::Object({{"result", "ok"}, {"key", key}}));
}

}  // namespace backend
