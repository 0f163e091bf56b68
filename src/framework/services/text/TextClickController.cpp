#include "framework/services/text/TextClickController.h"

#include "engine/core/Strings.h"
#include "engine/ui/Label.h"
#include "framework/services/text/UITextUtilities.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"

REGISTER_COMPONENT(TextClickController, Component);

void TextClickController::Start() {
    GetComponent<Label>()->SetRaycastTarget(true);
}

void TextClickController::OnPointerClick(const PointerEvent& event) {
    const std::string word = UITextUtilities::FindIntersectingWord(*GetComponent<Label>(), event.world);
    Log::Info("Clicked Word: {}", word);
    if (!UITextUtilities::hasLinkText(word)) return;
    const std::string link = UITextUtilities::RemoveHtmlLikeTags(word);
    Log::Info("Opening link: {}", link);
    Platform::Get<UrlOpener>().Open(Strings::Contains(link, "://") ? link : "https://" + link);
}
