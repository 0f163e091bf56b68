#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/foundation/stores/nvEncryptDB.h"

/// The stores by name. Each is loaded on first use and lives as long as the stage. An address is "store:key"; one with
/// no colon names both.
class nvEncryptDBMng {
public:
    static nvEncryptDB* GetDB(std::string_view name);

    /// Saves one store, or every store when there is no name, and then flushes once. False if the flush fails, or if a
    /// damaged store held back changes (`nvEncryptDB::IsDamaged`): they are not on the disk.
    static bool Save(std::optional<std::string_view> name = std::nullopt, bool flush = true);
    /// The stores that could not be read whole, and wait for the player's choice (`nvEncryptDB::IsDamaged`).
    static std::vector<nvEncryptDB*> Damaged();
    /// Once the player has chosen to play on, a store made later that cannot be read whole keeps what was read at once:
    /// there is nobody left to ask, and it must not stop saving.
    static void SettleDamage();
    /// After the preferences have been wiped for the next start: every store, also one made later, writes nothing more,
    /// so that what is in memory cannot bring the old data back before the restart.
    static void HoldUntilRestart();

    static int GetInt(std::string_view address, int fallback = 0) {
        return Store(address).GetInt(Key(address), fallback);
    }
    static int64_t GetLong(std::string_view address, int64_t fallback = 0) {
        return Store(address).GetLong(Key(address), fallback);
    }
    static float GetFloat(std::string_view address, float fallback = 0) {
        return Store(address).GetFloat(Key(address), fallback);
    }
    static double GetDouble(std::string_view address, double fallback = 0) {
        return Store(address).GetDouble(Key(address), fallback);
    }
    static bool GetBool(std::string_view address, bool fallback = false) {
        return Store(address).GetBool(Key(address), fallback);
    }
    static std::string GetString(std::string_view address, std::string_view fallback = {}) {
        return Store(address).GetString(Key(address), fallback);
    }
    /// The text of the cell, which is made when absent.
    static std::string GetNewEncrypt(std::string_view address, nvEncryptType type) {
        return Store(address).GetNewEncrypt(Key(address), type).AsString();
    }

    // Values set by address are stored as texts.
    static void SetString(std::string_view address, std::string_view text) {
        Store(address).SetString(Key(address), text);
    }
    static void SetInt(std::string_view address, int value) { SetLong(address, value); }
    static void SetLong(std::string_view address, int64_t value) { SetString(address, std::to_string(value)); }
    static void SetFloat(std::string_view address, float value) { SetDouble(address, value); }
    static void SetDouble(std::string_view address, double value);
    static void SetBool(std::string_view address, bool value) { SetLong(address, value); }

    static int AddInt(std::string_view address, int amount) { return Store(address).AddInt(Key(address), amount); }
    static int64_t AddLong(std::string_view address, int64_t amount) {
        return Store(address).AddLong(Key(address), amount);
    }
    static void AddFloat(std::string_view address, float amount) { Store(address).AddFloat(Key(address), amount); }
    static void AddDouble(std::string_view address, double amount) { Store(address).AddDouble(Key(address), amount); }

    template <class T>
    static void SetClass(std::string_view address, const T& record) {
        Store(address).SetClass(Key(address), record);
    }
    template <class T>
    static T GetClass(std::string_view address) {
        return Store(address).GetClass<T>(Key(address));
    }

    static bool HasKey(std::string_view address) { return Store(address).HasKey(Key(address)); }
    static void Remove(std::string_view address) { Store(address).Remove(Key(address)); }
    static void DeleteKey(std::string_view address) { Remove(address); }

private:
    static nvEncryptDB& Store(std::string_view address);
    static std::string_view Key(std::string_view address);
};
