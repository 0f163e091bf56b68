#include "framework/foundation/stores/nvEncryptDBMng.h"

#include "engine/core/Format.h"
#include "engine/io/Preferences.h"
#include "engine/scene/Stage.h"

namespace {

struct StoreRegistry : StageSystem {
    OrderedMap<std::string, std::unique_ptr<nvEncryptDB>> stores;
    bool settled = false;
    bool held = false;
};

}  // namespace

nvEncryptDB* nvEncryptDBMng::GetDB(std::string_view name) {
    StoreRegistry& registry = Stage::System<StoreRegistry>();
    if (const auto* store = registry.stores.Find(name)) return store->get();
    nvEncryptDB* store = registry.stores.Set(name, std::make_unique<nvEncryptDB>(std::string(name))).get();
    if (registry.settled) store->KeepWhatWasRead();
    if (registry.held) store->Supersede();
    return store;
}

void nvEncryptDBMng::HoldUntilRestart() {
    StoreRegistry& registry = Stage::System<StoreRegistry>();
    registry.held = true;
    for (const auto& entry : registry.stores) entry.second->Supersede();
}

void nvEncryptDBMng::SettleDamage() {
    Stage::System<StoreRegistry>().settled = true;
    for (nvEncryptDB* store : Damaged()) store->KeepWhatWasRead();
}

bool nvEncryptDBMng::Save(std::optional<std::string_view> name, bool flush) {
    bool heldBack = false;
    const auto save = [&heldBack](nvEncryptDB& store) {
        store.Save(false);
        heldBack |= store.IsDamaged() && store.IsChanged();
    };
    if (name) {
        save(*GetDB(*name));
    } else {
        for (const auto& entry : Stage::System<StoreRegistry>().stores) save(*entry.second);
    }
    return (!flush || Preferences::Save()) && !heldBack;
}

std::vector<nvEncryptDB*> nvEncryptDBMng::Damaged() {
    std::vector<nvEncryptDB*> damaged;
    for (const auto& entry : Stage::System<StoreRegistry>().stores) {
        if (entry.second->IsDamaged()) damaged.push_back(entry.second.get());
    }
    return damaged;
}

void nvEncryptDBMng::SetDouble(std::string_view address, double value) {
    SetString(address, ToText(value));
}

nvEncryptDB& nvEncryptDBMng::Store(std::string_view address) {
    return *GetDB(address.substr(0, address.find(':')));
}

std::string_view nvEncryptDBMng::Key(std::string_view address) {
    const size_t colon = address.find(':');
    return colon == address.npos ? address : address.substr(colon + 1);
}
