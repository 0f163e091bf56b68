#include "framework/ui/fades/zNeonSign.h"

#include "engine/ui/Label.h"

REGISTER_COMPONENT(zNeonSign, MotionWidget);

void zNeonSign::Describe(Schema<zNeonSign>& schema) {
    schema.Field("mDelayTime", &zNeonSign::mDelayTime)
        .Field("mLoopCnt", &zNeonSign::mLoopCnt)
        .Field("mColorList", &zNeonSign::mColorList)
        .Handler("Play", &zNeonSign::Play);
}

void zNeonSign::Play() {
    const Ref<Label> label = GetComponent<Label>();
    if (!IsActiveAndEnabled() || !label || mColorList.empty()) return;

    const auto show = [label](Color color) { return [label, color] { label->SetColor(color); }; };
    const Tween cycle = Run(Tween::Sequence(label));
    for (const Color color : mColorList) cycle.AppendCallback(label, show(color)).AppendInterval(mDelayTime);
    cycle.SetLoops(Cycles(mLoopCnt)).OnComplete(label, show(mColorList.front()));
    label->SetColor(mColorList.front());
}
