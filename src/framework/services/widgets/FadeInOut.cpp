#include "framework/services/widgets/FadeInOut.h"

#include "framework/ui/fades/nvFade.h"

REGISTER_COMPONENT(FadeInOut, Component);

void FadeInOut::Describe(Schema<FadeInOut>& schema) {
    schema.Optional("comp_Fade_In", &FadeInOut::comp_Fade_In)
        .Optional("comp_Fade_Out", &FadeInOut::comp_Fade_Out)
        .Handler("FadeIn", &FadeInOut::FadeIn)
        .Handler("FadeOut", &FadeInOut::FadeOut);
}

void FadeInOut::Play(bool in) {
    if (!comp_Fade_In || !comp_Fade_Out) {
        std::vector<nvFade*> own;
        for (Component* component : GetNode()->Components()) {
            if (auto* fade = dynamic_cast<nvFade*>(component)) own.push_back(fade);
        }
        if (!comp_Fade_In && !own.empty()) comp_Fade_In = own[0];
        if (!comp_Fade_Out && own.size() > 1) comp_Fade_Out = own[1];
    }
    nvFade* const starting = in ? comp_Fade_In.Get() : comp_Fade_Out.Get();
    nvFade* const stopping = in ? comp_Fade_Out.Get() : comp_Fade_In.Get();
    // The other one stops first, so that putting its colour back cannot undo the start of this one.
    if (stopping) stopping->SetEnabled(false);
    SetActive(true);
    if (starting) starting->SetEnabled(true);
}
