#include "framework/online/DeviceIdentity.h"
#include "framework/online/server/nvRivetMng.h"
#include "game/shell/Main/Main.State.h"
#include "platform/Device.h"
#include "platform/Platform.h"

bool Main::RvBool(std::string_view key, bool fallback) {
    return nvRivetMng::inst()->GetBool(key, fallback);
}

int Main::RvInt(std::string_view key, int fallback) {
    return nvRivetMng::inst()->GetInt(key, fallback);
}

float Main::RvFloat(std::string_view key, float fallback) {
    return nvRivetMng::inst()->GetFloat(key, fallback);
}

std::string Main::RvString(std::string_view key, std::string_view fallback) {
    return nvRivetMng::inst()->GetString(key, fallback);
}

bool Main::RvBoolCfg(std::string_view key, bool fallback) {
    return nvRivetMng::inst()->GetBoolCfg("uconfig", key, fallback);
}

int Main::RvIntCfg(std::string_view key, int fallback) {
    return nvRivetMng::inst()->GetIntCfg("uconfig", key, fallback);
}

float Main::RvFloatCfg(std::string_view key, float fallback) {
    return nvRivetMng::inst()->GetFloatCfg("uconfig", key, fallback);
}

std::string Main::RvStringCfg(std::string_view key, std::string_view fallback) {
    return nvRivetMng::inst()->GetStringCfg("uconfig", key, fallback);
}

int Main::Num1() {
    return RvIntCfg("num1", 1);
}

nvEncrypt Main::xNum1() {
    return Num1();
}

std::string Main::getOS() {
    return Platform::Get<Device>().IsIPhone() ? "Ios" : "Android";
}

std::string Main::GetLobbyTheme() {
    std::optional<std::string>& theme = Self().m_sLobbyTheme;
    if (!theme) theme = RvString("lobbyTheme2");
    return *theme;
}

std::string Main::GetRankClass() {
    const std::string letter = DeviceIdentity::PlatformLetter();
    return fmt::format("gold/{}_{}", RvString("rank_group"), letter == "O" ? "A" : letter);
}
