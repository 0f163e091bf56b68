#include "game/events/dance/uiCollectEvent2Start.h"

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/nvTransform.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/collect/CollectEventRun.h"
#include "game/events/collect/uiCollectEventEnd.h"
#include "game/events/collect/uiEventStart.h"
#include "game/events/dance/DanceSave.h"
#include "game/events/dance/mgDanceTimeEvent.h"
#include "game/player/EventState.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(uiCollectEvent2Start, GamePopup);

void uiCollectEvent2Start::Describe(Schema<uiCollectEvent2Start>& schema) {
    schema.Field("TitleList", &uiCollectEvent2Start::TitleList)
        .Field("ContentList", &uiCollectEvent2Start::ContentList)
        .Field("TitleText", &uiCollectEvent2Start::TitleText)
        .Field("HelpText", &uiCollectEvent2Start::HelpText)
        .Field("EventImage", &uiCollectEvent2Start::EventImage)
        .Field("FeverHelpText", &uiCollectEvent2Start::FeverHelpText)
        .Field("FeverImage", &uiCollectEvent2Start::FeverImage)
        .Field("StartText", &uiCollectEvent2Start::StartText)
        .Handler("OnClickClose", &uiCollectEvent2Start::OnClickClose)
        .Handler("OnClickStart", &uiCollectEvent2Start::OnClickStart);
}

void uiCollectEvent2Start::Open() {
    show();
    m_nDanceTime = false;
    const CollectEventRun& run = CollectEventRun::Second();
    const std::string id = run.Id().AsString(), type = CollectEvent2Type(id);
    const bool fever = type == "fevertime";
    nvTransform::AllHideChildsMatch(TitleList, "collect");
    const Ref<Node> content = nvTransform::AllHideChildsIndexOf(ContentList, type);
    TitleText->SetTextKey(run.TitleKey());
    StartText->SetTextKey("CEVT_START_GO");
    const std::string help = std::string("HELP_CEVT2") + (fever ? "_FEVERTIME" : "") + "_HOWTO";
    (fever ? FeverHelpText : HelpText)
        ->SetText(Format(nvLangMng::GetText(help), nvLangMng::GetText("CEVT2NAME_" + id)));
    (fever ? FeverImage : EventImage)->SetSprite(Main::GetSprite(id));
    if (content)
        if (const auto timer = content->GetComponentInChildren<nvHourTimer>()) timer->SetTimer(run.EndDate().AsLong());
    if (run.HasRow()) Player::inst()->CheckMergeFindFlag(run.BadgeChain(), run.Number());
}

void uiCollectEvent2Start::OpenDanceEvent(const std::string& eventId) {
    show();
    nvTransform::AllHideChildsIndexOf(TitleList, eventId);
    const Ref<Node> content = nvTransform::AllHideChildsIndexOf(ContentList, eventId);
    m_nDanceTime = true;
    StartText->SetTextKey("DANCE_START");
    if (!content) return;
    if (const auto timer = content->GetComponentInChildren<nvHourTimer>()) timer->SetTimer(DanceSave::EndTime());
}

void uiCollectEvent2Start::OnClickClose() {
    if (CollectEventRun::Second().State().AsInt() == EventState::Ready) return;
    OnClose();
}

void uiCollectEvent2Start::OnClickStart() {
    OnClose();
    if (!std::exchange(m_nDanceTime, false))
        return StartCollectEvent(CollectEventRun::Second().State(),
                                 [] { CollectEventRun::Second().RunLifecycleStep(); });
    DanceSave::SetState(EventState::Start);
    if (const auto icon = Main::MergeUI()->DanceTimeEvent) icon->CheckEvent();
}
