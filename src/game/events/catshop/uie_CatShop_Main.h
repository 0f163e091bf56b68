#pragma once

#include "game/events/common/nvUIEventRegister.h"

/// The cat shop: while it runs, the harbour cats sell boxes for the fish that the player earns on the board. It keeps
/// nothing but the framework's keys, so it is the default main, known to the shop's window.
class uie_CatShop_Main : public nvUIEventDefaultMain {
public:
    static void Describe(Schema<uie_CatShop_Main>& schema) {}
    static constexpr const char* kEventName = "CatShop";
    static inline Ref<uie_CatShop_Main> inst;

    void UIEvent_Init() override { inst = this; }
};
