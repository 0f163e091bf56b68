#pragma once

#include <gmock/gmock.h>

#include "engine/io/Http.h"
#include "framework/foundation/files/nvStorage.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/tables/GameDataManager.h"
#include "support/StageTest.h"

/// A registry over the shipped tables or over a test's own, for a player whom the test describes.
class TablesTest : public StageTest {
protected:
    /// Each member of `tableRows` is a table: the list of its column names, then its rows.
    void Load(std::string_view tableRows, std::string_view draws = "{}") {
        const Json written = Json::TryParse(tableRows).value();
        Json document = Json::Object();
        for (const auto& [name, rows] : written.Members()) {
            const Json values = Json::ArrayOf(rows.Items().subspan(1));
            document.Set(name, Json::Object({{"__keys", rows[0]}, {"__vals", values}}));
        }
        nvStorage::SaveJSON(std::string("RivetArray") + kCacheVersion, document);
        nvStorage::SaveJSON(std::string("RivetProbability") + kCacheVersion, Json::TryParse(draws).value());
        LoadShipped();
    }

    /// Starts a run, and ends the one before it. The player's store stays.
    void LoadShipped() {
        if (tables) {
            tables->GetNode()->Destroy();
            nvRivetMng::inst()->GetNode()->Destroy();
            RunFrames();
        }
        Http::SetOffline(true);
        Make<nvRivetMng>();
        tables = Make<GameDataManager>();
        tables->Init({.DB2 = store,
                      .GetLevel = [this] { return playerLevel; },
                      .CheckDateOrMore = [this](const std::string& date) { return date <= saveBegun; },
                      .MarkFound = [this](const std::string& piece) { found.push_back(piece); }});
    }

    /// "gold x5 chest_01 x1".
    static std::string Describe(const std::vector<nvItemPtr>& items) {
        std::string text;
        for (const nvItemPtr& item : items)
            text += (text.empty() ? "" : " ") + (item ? item->ToString() + " x" + item->xNum.AsString() : "-");
        return text;
    }

    static constexpr const char* kCacheVersion = "20221209";

    Ref<GameDataManager> tables;
    Ref<nvEncryptDB> store = nvEncryptDBMng::GetDB("Main");
    int playerLevel = 10;
    std::string saveBegun = "2027-01-04";
    std::vector<std::string> found;
};
