#include "framework/ui/popups/ReadyAhead.h"

#include "engine/render/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "framework/ui/zViewBehaviour.h"

namespace ReadyAhead {

void CollectShown(Node& node, std::vector<Ref<Graphic>>& graphics) {
    for (Component* component : node.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component); graphic && graphic->Enabled())
            graphics.emplace_back(graphic);
    }
    for (Node* child : node.Children())
        if (child->ActiveSelf()) CollectShown(*child, graphics);
}

Routine LayOutAndBuild(Ref<zViewBehaviour> window, std::vector<Ref<Node>> parts, std::chrono::microseconds slice) {
    const auto away = [&window] { return !window || window->isVisible(); };
    if (away()) co_return;
    for (const Ref<Node>& part : parts)
        if (part) Layout::RebuildHidden(*part);
    co_await NextFrame();
    std::vector<Ref<Graphic>> graphics;
    for (const Ref<Node>& part : parts)
        if (part) CollectShown(*part, graphics);
    auto start = std::chrono::steady_clock::now();
    for (const Ref<Graphic>& graphic : graphics) {
        if (away()) co_return;
        if (graphic) graphic->GetMesh();
        if (std::chrono::steady_clock::now() - start < slice) continue;
        co_await NextFrame();
        start = std::chrono::steady_clock::now();
    }
}

}  // namespace ReadyAhead
