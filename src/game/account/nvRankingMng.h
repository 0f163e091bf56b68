#pragma once

#include "framework/foundation/nvSingleton.h"

class nvEncryptDB;

/// The client of the ranking server. Rankings are not there yet: no scene holds one, so `inst` is null.
class nvRankingMng : public nvSingleton<nvRankingMng> {
public:
    void Init(const std::string& playerId, nvEncryptDB* store) {}

    std::string m_sServerUrl;
};
