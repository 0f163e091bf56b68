#include "framework/ui/motion/nvSlideScale.h"

REGISTER_COMPONENT(nvSlideScale, MotionWidget);

void nvSlideScale::Describe(Schema<nvSlideScale>& schema) {
    schema.Optional("ItemList", &nvSlideScale::ItemList)
        .Field("StartingHide", &nvSlideScale::StartingHide)
        .Field("StartDelayTime", &nvSlideScale::StartDelayTime)
        .Field("InitScale", &nvSlideScale::InitScale)
        .Field("DelayTime", &nvSlideScale::DelayTime)
        .Field("IntervalTime", &nvSlideScale::IntervalTime)
        .Field("ShowTime", &nvSlideScale::ShowTime)
        .Field("StartScale", &nvSlideScale::StartScale)
        .Field("EndScale", &nvSlideScale::EndScale)
        .Field("EaseType", &nvSlideScale::EaseType)
        .Field("EasingWeight", &nvSlideScale::EasingWeight)
        .Field("OnCallfunc", &nvSlideScale::OnCallfunc);
}

void nvSlideScale::Begin() {
    if (!ItemList) return;
    // Those whose turn never came last time would otherwise stay hidden for good.
    for (Node* item : std::exchange(m_waitingHidden, {})) SetActiveIfAny(item, true);
    for (Node* item : ItemList->Children())
        if (item->ActiveSelf()) item->SetScale(InitScale);
    // Always a frame at least, so that whoever has shown the list can fill it first.
    Run(Tween::DelayedCall(this, StartDelayTime, [this] { PopItems(); }));
}

void nvSlideScale::PopItems() {
    if (!ItemList) return;
    const Tween pops = Run(Tween::Sequence());
    int count = 0;
    for (const Ref<Node>& item : ItemList->ChildrenSnapshot()) {
        if (!item || !item->ActiveSelf()) continue;
        if (StartingHide) {
            item->SetActive(false);
            m_waitingHidden.push_back(item);
        }
        const auto show = [this, item] {
            std::erase(m_waitingHidden, item);
            item->SetActive(true);
            item->SetScale(StartScale);
        };
        pops.Insert(DelayTime + IntervalTime * static_cast<float>(count++),
                    Tween::Scale(item, EndScale, ShowTime).SetEase(EaseType, EasingWeight).OnStart(this, show));
    }
    if (count > 0) pops.OnComplete(this, [this] { OnCallfunc.Invoke(); });
}
