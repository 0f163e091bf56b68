#pragma once

#include <gtest/gtest.h>

#include "engine/io/Http.h"
#include "engine/io/SystemClock.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "framework/foundation/files/nvStorage.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"
#include "game/tables/GameDataManager.h"

/// A player with the shipped tables and the test's own settings, and no screens. It is Monday, 2027-01-04, 10:00.
class PlayerTest : public testing::Test {
protected:
    static constexpr int kHour = 3600, kDay = 24 * kHour;

    PlayerTest() { SystemClock::UseManual(DateTime(2027, 1, 4, 10).ToUniversalTime()); }
    ~PlayerTest() override { SystemClock::UseReal(); }

    /// Starts a run, some time after ending the one before it without a save.
    void Launch(double secondsClosed = 0) {
        stage.reset();
        SystemClock::Advance(secondsClosed);
        stage.emplace();

        Http::SetOffline(true);
        nvStorage::SaveJSON("Rivet20221209", remote);
        nvStorage::SaveJSON("RivetUConfig20221209", Json::Object({{"uconfig", settings}}));
        nvRivetMng::GetOrCreate();
        player = Screens::Instantiate("10-Player")->GetComponent<Player>();
        GameDataManager::GetOrCreate()->Init();
        Run(kFrame);
    }

    void Run(double seconds) {
        for (long frames = std::lround(seconds / kFrame); frames > 0; --frames) stage->Step(kFrame);
    }

    /// Lets a long time pass in one frame.
    void Skip(double seconds) {
        stage->Skip(seconds);
        Run(kFrame);
    }

    void SetLevel(int level) { player->xShopLv_exp.SetInt(12 + 5 * level); }

    Json remote = Json::Object();
    Json settings = Json::Object({{"StartGold", 100},
                                  {"StartDiamond", 50},
                                  {"StartEnergy", 100},
                                  {"EnergyLimit", 100},
                                  {"EnergyTime", 300},
                                  {"BoosterEnergyLimit", 150},
                                  {"BoosterEnergyTime", 100}});
    std::optional<Stage> stage;
    Ref<Player> player;

private:
    static constexpr float kFrame = 1.f / 64;
};
