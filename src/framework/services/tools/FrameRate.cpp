#include "framework/services/tools/FrameRate.h"

#include <algorithm>
#include <limits>

#include "engine/core/Format.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Label.h"
#include "engine/ui/SortingOverride.h"

namespace {

constexpr float kWorstFpsPeriod = 15;
constexpr float kSmoothing = 0.1f;
constexpr float kShareOfScreenHeight = 0.04f;

}  // namespace

REGISTER_COMPONENT(zFrameChecker, Component);
REGISTER_COMPONENT(FpsText, Component);

void zFrameChecker::Awake() {
    InvokeRepeating("ResetWorst", kWorstFpsPeriod, kWorstFpsPeriod, [this] { worstFps = kNoWorstFps; });
}

void zFrameChecker::OnEnable() {
    const float height = Stage::Current().CanvasSize().y * kShareOfScreenHeight;
    const Ref<Node> overlay = Node::Create("FrameChecker");
    overlay->MakePersistent();
    overlay->SetAnchors({0, 1}, {1, 1});
    // A small inset keeps its first digits and its outline on the screen.
    const float inset = height * 0.25f;
    overlay->SetOffsets({inset, -height - inset}, {-inset, -inset});
    overlay->AddComponent<SortingOverride>()->SetOrder(std::numeric_limits<short>::max());
    m_label = overlay->AddComponent<Label>();
    m_label->SetStyle(
        {.size = height, .wrap = false, .align = TextAlign::Left, .color = {0, 1, 1, 1}, .outlineWidth = 3});
}

void zFrameChecker::OnDisable() {
    if (m_label) m_label->GetNode()->Destroy();
}

void zFrameChecker::Update() {
    deltaTime += (Time::Delta() - deltaTime) * kSmoothing;
    if (deltaTime <= 0) return;
    const float fps = 1 / deltaTime;
    worstFps = std::min(worstFps, fps);
    m_label->SetText(Format("{0:F1}ms ({1:F1}) //worst : {2:F1}", deltaTime * 1000, fps, worstFps));
}

void FpsText::Update() {
    FPSCheckInterval += Time::Delta();
    fpsCount += 1;
    if (FPSCheckInterval < 1) return;
    CurrentFpsString = ToText(fpsCount * Time::Scale());
    GetComponent<Label>()->SetText(CurrentFpsString);
    FPSCheckInterval = fpsCount = 0;
}
