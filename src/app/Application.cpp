#include "app/Application.h"

#include "backend/LocalServer.h"
#include "engine/io/Http.h"
#include "engine/io/Paths.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Stage.h"
#include "framework/foundation/cloud/nvCloud.h"
#include "framework/foundation/codecs/CipherSettings.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "game/shell/diagnostics/nvAIDebug.h"

Application::Application(const LaunchOptions& options) {
    if (!std::filesystem::is_directory(Paths::Content())) {
        throw std::runtime_error("The game's content is missing from " + Paths::Content().string() + ".");
    }
    if (!options.dataFolder.empty()) Paths::SetData(options.dataFolder);
    Settings::LoadOverrides(Paths::Config());
    CipherSettings::Check();
    nvRivetMng::CheckPackagedTables();
    try {
        Preferences::Open(Paths::Data());
    } catch (const DamagedPreferences&) {
        // The game then asks whether to put the backup back; with none, there is nothing to offer.
        if (!Preferences::OpenHeld(Paths::Data())) throw;
    }
    if (!options.server.empty()) Settings::Set("server.url", options.server);
    m_server = LocalServer::StartForGame();

    m_stage = std::make_unique<Stage>();
    nvAIDebug::AutoStart();
    m_stage->SetScreenSize(options.screenSize);
    Http::SetOffline(options.offline);
    if (!options.language.empty()) Preferences::SetString("_Language", options.language);

    nvDateTime::Init();
    nvCloudStorageMng::GetOrCreate();
    // The framework's managers: one screen file each, woken in the order of their names.
    for (const std::string& service : Screens::Names("services")) {
        if (const Ref<Node> node = Screens::Instantiate(service)) node->MakePersistent();
    }
    if (Screens::Exists(options.firstScene)) Scenes::Load(options.firstScene);
}

Application::~Application() {
    nvAIDebug::OnAppQuitting();
    m_stage.reset();
    Preferences::Close();
}

std::string Application::Close() {
    // Taken while the texts are still there.
    const std::string unsaved = nvLangMng::GetText("SAVE_FAILED_QUIT");
    m_stage->SetPaused(true);
    m_stage->Quit();
    // A held save is left as it is on purpose.
    return Preferences::Save() || Preferences::IsHeld() ? std::string() : unsaved;
}
