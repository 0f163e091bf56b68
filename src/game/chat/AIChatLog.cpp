#include "game/chat/AIChatLog.h"

#include "engine/core/Log.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/shell/Main/Main.h"

void AIChatLog::Server(const std::string& text) {
    Log::Info("[aichat] {}", text);
    if (nvRivetMng::inst()) Main::SendLog("aichat", text);
}
