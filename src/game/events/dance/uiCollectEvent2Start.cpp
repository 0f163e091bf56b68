#include "game/events/dance/uiCollectEvent2Start.h"

#include "framework/foundation/nvTransform.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/events/dance/DanceSave.h"
#include "game/events/dance/mgDanceTimeEvent.h"
#include "game/player/EventState.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(uiCollectEvent2Start, GamePopup);

void uiCollectEvent2Start::Describe(Schema<uiCollectEvent2Start>& schema) {
    schema.Field("TitleList", &uiCollectEvent2Start::TitleList)
        .Field("ContentList", &uiCollectEvent2Start::ContentList)
        .Handler("OnClickStart", &uiCollectEvent2Start::OnClickStart);
}

void uiCollectEvent2Start::OpenDanceEvent(const std::string& eventId) {
    show();
    nvTransform::AllHideChildsIndexOf(TitleList, eventId);
    const Ref<Node> content = nvTransform::AllHideChildsIndexOf(ContentList, eventId);
    if (!content) return;
    if (const auto timer = content->GetComponentInChildren<nvHourTimer>()) timer->SetTimer(DanceSave::EndTime());
}

void uiCollectEvent2Start::OnClickStart() {
    OnClose();
    DanceSave::SetState(EventState::Start);
    if (const auto icon = Main::MergeUI()->DanceTimeEvent) icon->CheckEvent();
}
