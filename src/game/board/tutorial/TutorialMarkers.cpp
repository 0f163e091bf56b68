#include "game/board/tutorial/TutorialMarkers.h"

#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "framework/services/screen/nvBackKey.h"
#include "framework/ui/zViewBehaviour.h"
#include "game/shell/Main/Main.h"
#include "game/shell/MainScreen.h"

REGISTER_COMPONENT(TutorialDragPoint, Component);
REGISTER_COMPONENT(TutorialDropPoint, Component);
REGISTER_COMPONENT(TutorialFollower, Component);

namespace {

Node* FindActive(Node& node, const std::string& name) {
    if (!node.ActiveSelf()) return nullptr;
    if (node.Name() == name) return &node;
    for (Node* child : node.Children()) {
        if (Node* found = FindActive(*child, name)) return found;
    }
    return nullptr;
}

bool IsPopupOnTop() {
    const Node* top = nvBackKey::GetTop();
    const Ref<MainScreen> screen = top ? top->GetComponent<MainScreen>() : nullptr;
    return screen && screen->layer == MainScreen::Layer::Popup;
}

}  // namespace

void TutorialFollower::Describe(Schema<TutorialFollower>& schema) {
    schema.Field("Screen", &TutorialFollower::Screen)
        .Field("Target", &TutorialFollower::Target)
        .Field("ClosesStory", &TutorialFollower::ClosesStory)
        .Field("Patience", &TutorialFollower::Patience);
}

void TutorialFollower::OnEnable() {
    m_target = nullptr;
    m_found = false;
    m_waited = 0;
}

Node* TutorialFollower::FindTarget() const {
    return Main::IsUIVisible(Screen) ? FindActive(*Main::GetUI(Screen)->GetNode(), Target) : nullptr;
}

void TutorialFollower::LateUpdate() {
    if (!Main::inst()) return;
    if (!m_found) m_target = FindTarget();
    if (m_target && m_target->ActiveInHierarchy() && !IsPopupOnTop()) {
        if (!std::exchange(m_found, true) && !ClosesStory.empty()) Main::SetCloseStory(ClosesStory);
        GetNode()->SetCanvasPosition(m_target->CanvasBounds().Center());
        return;
    }
    m_waited += Time::Delta();
    if (m_found || m_waited > Patience) Main::HideTutorial2();
}
