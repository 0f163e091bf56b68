#pragma once

#include "game/events/common/nvUIEventMain.h"

/// The cat shop: while it runs, the harbour cats sell boxes for the fish that the player earns on the board. It keeps
/// nothing but the framework's keys.
class uie_CatShop_Main : public nvUIEventMain {
public:
    static void Describe(Schema<uie_CatShop_Main>& schema) {}
    static constexpr const char* kEventName = "CatShop";
    static inline Ref<uie_CatShop_Main> inst;

    void UIEvent_Init() override { inst = this; }
    void UIEvent_Reset(bool bRepeat) override { ClearDB(); }
    void UIEvent_Action(nvUIEventAction action, const std::any& obj) override {}
};
