#pragma once

#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/nvSingleton.h"
#include "game/account/nvRankClass.h"

class nvEncryptDB;

/// The client of the ranking server. Rankings are not there yet: no scene holds one, so `inst` is null.
class nvRankingMng : public nvSingleton<nvRankingMng> {
public:
    void Init(const std::string& playerId, nvEncryptDB* store) {}
    std::shared_ptr<nvRankClass> GetClass(const std::string& name) { return std::make_shared<nvRankClass>(); }

    std::string m_sServerUrl;
    nvEncryptDictionaryPtr m_xDicRank;
};
