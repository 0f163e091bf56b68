#include "framework/ui/easing/nvAnimationCurveSO.h"

#include "engine/animation/Tween.h"

void nvAnimationCurveSO::Describe(Schema<nvAnimationCurveSO>& schema) {
    schema.Field("EaseCurve", &nvAnimationCurveSO::EaseCurve);
}
