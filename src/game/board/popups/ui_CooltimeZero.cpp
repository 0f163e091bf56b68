#include "game/board/popups/ui_CooltimeZero.h"

#include "engine/scene/Schema.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/player/Player/Player.h"

REGISTER_COMPONENT(ui_CooltimeZero, GamePopup);

void ui_CooltimeZero::Describe(Schema<ui_CooltimeZero>& schema) {
    schema.Field("ReadyTitle", &ui_CooltimeZero::ReadyTitle)
        .Field("ReadyButton", &ui_CooltimeZero::ReadyButton)
        .Field("StartTimer", &ui_CooltimeZero::StartTimer)
        .Field("StartButton", &ui_CooltimeZero::StartButton);
}

bool ui_CooltimeZero::Player_IsRunning() {
    return Player::inst()->CooltimeZero_IsActive();
}

void ui_CooltimeZero::Open(std::function<void()> onClose, bool started) {
    if (isVisible()) return;
    Breadcrumb("Open");
    show();
    m_actResult = std::move(onClose);
    ReadyTitle->SetActive(!started);
    ReadyButton->SetActive(!started);
    StartTimer->GetNode()->SetActive(false);
    StartButton->SetActive(started);
    if (!started) return;
    const int64_t end = Player::inst()->xCooltimeZero->GetLong("Timer");
    if (end <= 0) return;
    StartTimer->GetNode()->SetActive(true);
    StartTimer->SetTimer(end);
}

void ui_CooltimeZero::Close() {
    if (!isVisible()) return;
    GamePopup::Close();
    if (const auto result = std::exchange(m_actResult, nullptr)) result();
}
