#pragma once

#include "framework/foundation/nvSingleton.h"

/// A developer's aid that lists the main board's orders.
class QuestMng : public nvSingleton<QuestMng> {
public:
    static void Describe(Schema<QuestMng>& schema);

    /// Writes every order's id to the log.
    void Load();
};
