#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

/// While one of these lives, logged errors are collected here instead of failing the test.
class ExpectedErrors {
public:
    ExpectedErrors();
    ~ExpectedErrors();

    bool Mention(std::string_view text) const;

    std::vector<std::string> Lines;

private:
    Log::Listener m_listener;
};
