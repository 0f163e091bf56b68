#include "platform/desktop/online/StandInSheet.h"

#include "engine/scene/Screens.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(StandInSheet, Component);

void StandInSheet::Describe(Schema<StandInSheet>& schema) {
    schema.Optional("DetailText", &StandInSheet::DetailText)
        .Optional("WhileCounting", &StandInSheet::WhileCounting)
        .Optional("AfterCounting", &StandInSheet::AfterCounting)
        .Field("BackAnswer", &StandInSheet::BackAnswer)
        .Field("BackAnswerAfterCounting", &StandInSheet::BackAnswerAfterCounting)
        .Field("TakesKeys", &StandInSheet::TakesKeys)
        .Handler("Answer", &StandInSheet::Answer);
}

Ref<StandInSheet> StandInSheet::Create(std::string_view screen, Answered answered) {
    const Ref<Node> root = Screens::Instantiate(screen);
    root->MakePersistent();
    const Ref<StandInSheet> sheet = root->GetComponent<StandInSheet>();
    sheet->m_answered = std::move(answered);
    if (sheet->TakesKeys) Input::SetFocus(sheet);
    return sheet;
}

void StandInSheet::Open(std::string_view screen, const std::string& detail, Answered answered) {
    const Ref<StandInSheet> sheet = Create(screen, std::move(answered));
    if (sheet->DetailText) sheet->DetailText->SetText(detail);
}

void StandInSheet::OpenTimed(std::string_view screen, int seconds, Answered answered) {
    const Ref<StandInSheet> sheet = Create(screen, std::move(answered));
    sheet->StartRoutine(sheet->CountDown(seconds));
}

Routine StandInSheet::CountDown(int seconds) {
    for (; seconds > 0; --seconds) {
        DetailText->SetText(std::to_string(seconds));
        co_await RealSeconds(1);
    }
    WhileCounting->SetActive(false);
    AfterCounting->SetActive(true);
    BackAnswer = BackAnswerAfterCounting;
}

void StandInSheet::Answer(std::string answer) {
    GetNode()->Destroy();
    if (m_answered) std::exchange(m_answered, nullptr)(answer);
}

void StandInSheet::Update() {
    // A tap beside the buttons drops the focus, and the back key would then reach the game underneath.
    if (TakesKeys && m_answered && !Input::Focus()) Input::SetFocus(this);
}

bool StandInSheet::OnKey(Key key, bool) {
    if (key == Key::Escape) Answer(BackAnswer);
    return true;
}
