#include "engine/core/Codecs.h"
#include "engine/core/Crypto.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/io/Http.h"
#include "engine/io/Settings.h"
#include "engine/ui/Label.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/services/G.h"
#include "framework/services/settings/LnkCfg.h"
#include "game/shell/GamePopup.h"
#include "game/shell/help/HelpPage.h"
#include "platform/Device.h"
#include "platform/Platform.h"

namespace {

std::string hkey(const std::string& text, const std::string& key) {
    const std::string digest = Crypto::Md5Hex(key);
    return Crypto::Md5Hex(digest.substr(21, 7) + text + digest.substr(3, 11));
}

void RankRecv(const HttpResponse& response) {
    if (!response.Ok()) return;
    const std::optional<std::string> text = Codecs::FromBase64(Strings::Trim(response.Body));
    if (!text) return Log::Info("FormatException: the rank is not Base64");
    std::string error;
    const std::optional<Json> rank = Json::TryParse(*text, &error);
    if (!rank) return Log::Info("ArgumentException: {}", error);
    if ((*rank)["result"].AsInt() == 200)
        Log::Info("Local rank {}, world rank {}", (*rank)["lrank"].AsInt(), (*rank)["wrank"].AsInt());
}

}  // namespace

/// The older help page, laid out from the link configuration. No button leads here. Opening it also posts a score to
/// the older ranking server, if the settings name one.
class uiHelp2 : public GamePopup {
public:
    static void Describe(Schema<uiHelp2>& schema) {
        schema.Field("lyrContent", &uiHelp2::lyrContent).Field("txtHelp", &uiHelp2::txtHelp);
    }

    void onCreate() override {
        if (LnkG::val("HELP_CONTENT").empty()) LnkG::load("links/help");
        for (const HelpData2& entry : ParseHelpPage(LnkG::val("HELP_CONTENT"))) Add(entry);
    }

    void onOpen() override {
        show();
        RankUpdate("uuid", 120, 1);
        lyrContent->SetAnchoredPosition({});
    }

private:
    void AddGap(int height) { Node::Create("gap", lyrContent)->SetSize({1, static_cast<float>(height)}); }

    void Add(const HelpData2& entry) {
        if (entry.id == eHelp::LINEFEED) return AddGap(entry.size);
        if (entry.id == eHelp::TXT) {
            const Ref<Label> text = Instantiate(txtHelp, lyrContent);
            text->SetTextKey(entry.name);
            text->SetFontSize(static_cast<float>(entry.size));
            text->SetActive(true);
            return AddGap(5);
        }
        const Ref<Node> row = Node::Create("HelpItem", lyrContent);
        row->AddComponent<Row>()->SetSpacing(3);
        float tallest = 0;
        for (const std::string& sprite : Strings::Split(entry.name, ',')) {
            if (sprite.size() > 1) tallest = std::max(tallest, G::newImage(row, sprite, 0, 0)->Size().y);
        }
        row->SetSize({lyrContent->Size().x, tallest});
        AddGap(16);
    }

    void RankUpdate(const std::string& uid, int score, int playCnt) {
        const std::string server = Settings::GetString("legacyRank.url");
        if (server.empty()) return;
        const std::string query = Codecs::ToBase64(
            fmt::format("gid=tb_pebblekart&uid={}&score={}&playCnt={}&player=car1&playerItems=&log=1&geo={}", uid,
                        score, playCnt, Platform::Get<Device>().Region()));
        const std::string signature = hkey(query, Settings::GetString("legacyRank.signingKey"));
        Http::Send(HttpRequest::Get(fmt::format("{}/tallyloft/rank.php?q={}&hkey={}", server, query, signature)), this,
                   RankRecv);
    }

    Ref<Node> lyrContent;
    Ref<Label> txtHelp;
};

REGISTER_COMPONENT(uiHelp2, GamePopup);
