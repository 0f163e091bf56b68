#include "framework/ui/motion/nvRotator.h"

#include <cmath>

#include "engine/ui/ScreenDim.h"

REGISTER_COMPONENT(nvRotator, Component);

void nvRotator::Describe(Schema<nvRotator>& schema) {
    schema.Field("speed", &nvRotator::speed)
        .Field("ForwardX", &nvRotator::ForwardX)
        .Field("ForwardY", &nvRotator::ForwardY)
        .Field("ForwardZ", &nvRotator::ForwardZ)
        .Field("ReverseX", &nvRotator::ReverseX)
        .Field("ReverseY", &nvRotator::ReverseY)
        .Field("ReverseZ", &nvRotator::ReverseZ);
}

void nvRotator::Update() {
    // Under a window's dim it rests, as a glow's rays on the board under a popup do.
    if (ScreenDim::Over(*GetNode())) return;
    const auto turned = [step = speed * Time::Delta()](float angle, bool forward, bool reverse) {
        return std::fmod(angle + step * static_cast<float>(forward - reverse), 360.f);
    };
    Node& node = *GetNode();
    node.SetTurn({turned(node.Turn().x, ForwardX, ReverseX), turned(node.Turn().y, ForwardY, ReverseY)});
    node.SetRotation(turned(node.Rotation(), ForwardZ, ReverseZ));
}
