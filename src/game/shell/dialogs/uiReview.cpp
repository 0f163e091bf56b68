#include "engine/animation/Tween.h"
#include "engine/core/Strings.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutSource.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/motion/nvScalePumpLoop.h"
#include "game/shell/GamePopup.h"
#include "game/shell/Main/Main.h"
#include "game/town/uiLobby/uiLobby.h"
#include "platform/Device.h"
#include "platform/Display.h"
#include "platform/Platform.h"

namespace {

/// The height of the counters along the top of the screen (the kit's TopBar).
constexpr float kTopBarHeight = 96;

}  // namespace

/// Asks for a rating. A high one leads to the store's page; a low one asks what could be better.
class uiReview : public GamePopup {
public:
    static void Describe(Schema<uiReview>& schema) {
        schema.Field("ReviewGroup", &uiReview::ReviewGroup)
            .Field("StarGroup", &uiReview::StarGroup)
            .Field("SendButton", &uiReview::SendButton)
            .Field("ReviewInputGroup", &uiReview::ReviewInputGroup)
            .Field("ReviewText", &uiReview::ReviewText)
            .Field("SendOkText", &uiReview::SendOkText)
            .Field("SendInputButton", &uiReview::SendInputButton)
            .Handler("OnClickStar", &uiReview::OnClickStar)
            .Handler("OnClickReview", &uiReview::OnClickReview)
            .Handler("OnChangeReview", &uiReview::OnChangeReview)
            .Handler("OnClickSendReview", &uiReview::OnClickSendReview);
    }

    void onOpen() override {
        show();
        setStar(0);
        ReviewInputGroup->SetActive(false);
        SendOkText->SetActive(false);
        SendButton->SetActive(true);
        ReviewGroup->SetActive(true);
        ReviewGroup->SetLocalPosition({});
        Breadcrumb("Open");
    }

    void Close() override {
        if (!isVisible()) return;
        GamePopup::Close();
        Main::LobbyUI()->CheckReadyBuy();
    }

private:
    static void SetReady(Button& button, bool ready) {
        button.SetInteractable(ready);
        button.GetComponent<nvScalePumpLoop>()->SetPlay(ready);
    }

    void setStar(int stars) {
        m_nStar = stars;
        for (int i = 0; i < StarGroup->ChildCount(); ++i) StarGroup->Child(i)->FindDeep("on")->SetActive(i < stars);
        SetReady(*SendButton, stars > 0);
    }

    void OnClickStar(int stars) {
        GameSnd::Play("click");
        setStar(stars);
    }

    void OnClickReview() {
        const int threshold =
            Platform::Get<Device>().IsIPhone() ? Main::RvInt("iOSReviewStar", 1) : Main::RvInt("androidReviewStar", 4);
        if (m_nStar >= threshold) {
            OnClose();
            Main::OnClickBackground();
            return Main::Review();
        }
        SendButton->SetActive(false);
        ReviewInputGroup->SetActive(true);
        OnChangeReview();
        // Out of the way of a phone's keyboard: the top of the popup, with its title, just under the top bar, which
        // keeps the top of the safe area.
        Layout::Flush();
        const Node* title = ReviewGroup->FindDeep("title");
        const float popupTop = std::max(ReviewGroup->CanvasBounds().Max().y, title ? title->CanvasBounds().Max().y : 0);
        const float safeTop = Stage::Current().ScreenToCanvas(Platform::Get<Display>().SafeArea().Max()).y;
        // A popup grown on a wide screen moves further on the canvas than in its own units.
        const float scale = ReviewGroup->Parent() ? ReviewGroup->Parent()->WorldScale().y : 1;
        const float top = ReviewGroup->LocalPosition().y + (safeTop - kTopBarHeight - 16 - popupTop) / scale;
        Tween::LocalMoveY(ReviewGroup, top, 0.5f).OnComplete(this, [this] { ReviewText->Activate(); });
    }

    void OnChangeReview() { SetReady(*SendInputButton, Strings::Utf16Length(ReviewText->Text()) > 1); }

    void OnClickSendReview() {
        GameSnd::Play("click");
        nvRivetMng::inst()->SendReview(m_nStar, ReviewText->Text());
        ReviewGroup->SetActive(false);
        SendOkText->SetActive(true);
        SendOkText->SetScale(0.8f);
        Tween::Scale(SendOkText, 1, 2).OnComplete(this, [this] { Close(); });
    }

    Ref<Node> ReviewGroup, StarGroup, ReviewInputGroup, SendOkText;
    Ref<Button> SendButton, SendInputButton;
    Ref<InputField> ReviewText;
    int m_nStar = 0;
};

REGISTER_COMPONENT(uiReview, GamePopup);
