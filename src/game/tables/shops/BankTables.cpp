#include "game/tables/shops/BankTables.h"

#include "engine/core/Numbers.h"
#include "game/tables/TableRow.h"

namespace {

BankRow ReadBank(const TableRow& row, int stepUnit) {
    return {.ID = row.Id,
            .xWeek = row.Cell("week"),
            .xStep1 = row.Int("step1") * stepUnit,
            .xStep2 = row.Int("step2") * stepUnit,
            .xLimitLv = row.Cell("limitLv"),
            .xIAPLimitLv = row.Cell("IAPlimitLv"),
            .xBuyTime = row.Cell("buyTime"),
            .xNextTime = row.Cell("nextTime"),
            .xIAPNextTime = row.Cell("IAPnextTime"),
            .xItems = row.Items("items"),
            .xInApp = row.Cell("inapp"),
            .EventLog = row.Text("eventlog")};
}

auto SoldAs(std::string_view product) {
    return [product](const BankRow& bank) { return bank.xInApp.AsString() == product; };
}

}  // namespace

CPigBankManager::CPigBankManager() {
    for (const TableRow& row : TableRow::Take("pigbank"))
        Set(row.Id, {ReadBank(row, 1), row.Cell("num"), row.Cell("diamond")});
}

CPigBank* CPigBankManager::GetPigBankFromIAP(std::string_view product) {
    return First(SoldAs(product));
}

int CCopyBank::GetLvToNum(int copies) const {
    return Numbers::FloorToInt(copies / xLvRate.AsFloat());
}

CCopyBankManager::CCopyBankManager() {
    for (const TableRow& row : TableRow::Take("copybank")) {
        if (row.Float("lvRate") <= 0) {
            row.Reject("lvRate must be above 0");
        } else {
            Set(row.Id, {ReadBank(row, row.Int("lvRate")), row.Item("num"), row.Cell("lvRate"), row.Item("reward")});
        }
    }
}

CCopyBank* CCopyBankManager::GetCopyBankFromIAP(std::string_view product) {
    return First(SoldAs(product));
}
