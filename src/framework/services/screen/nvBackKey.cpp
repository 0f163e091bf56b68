#include "framework/services/screen/nvBackKey.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Stage.h"
#include "engine/ui/Input.h"

namespace {

struct BackStack : StageSystem {
    auto Find(const Node* node) {
        return std::find_if(entries.begin(), entries.end(), [&](const Node* entry) { return node && entry == node; });
    }
    void DropDestroyed() {
        std::erase_if(entries, [](const Node* entry) { return !entry; });
    }

    std::vector<Ref<Node>> entries;  // The bottom first.
    bool exists = false;
    int disableCount = 0;
};

BackStack& Stack() {
    return Stage::System<BackStack>();
}

}  // namespace

void nvBackKey::Init() {
    BackStack& stack = Stack();
    stack.entries.clear();
    stack.exists = true;
    stack.disableCount = 0;
}

bool nvBackKey::IsLive() {
    return Stack().exists && !IsDisabled();
}

bool nvBackKey::IsDisabled() {
    return Stack().disableCount > 0;
}

void nvBackKey::SetEnable(bool bFlag) {
    BackStack& stack = Stack();
    if (!bFlag) {
        ++stack.disableCount;
    } else if (stack.disableCount > 0 && --stack.disableCount == 0) {
        stack.exists = true;
    }
}

void nvBackKey::Push(Node* obj) {
    BackStack& stack = Stack();
    if (!stack.exists) return;
    const bool underTop = IsDisabled() && !stack.entries.empty();
    stack.entries.insert(stack.entries.end() - (underTop ? 1 : 0), obj);
}

void nvBackKey::Pop(const Node* obj) {
    BackStack& stack = Stack();
    const auto first = stack.Find(obj), end = stack.entries.end();
    if (first == end) return;
    const bool keepsTop = IsDisabled() && first + 1 != end;
    stack.entries.erase(first, keepsTop ? end - 1 : end);
}

void nvBackKey::Remove(const Node* obj) {
    BackStack& stack = Stack();
    if (const auto found = stack.Find(obj); found != stack.entries.end()) stack.entries.erase(found);
}

Node* nvBackKey::GetTop() {
    return IsLive() && GetCount() > 0 ? Stack().entries.back().Get() : nullptr;
}

int nvBackKey::GetCount() {
    Stack().DropDestroyed();
    return static_cast<int>(Stack().entries.size());
}

void nvBackKey::Update() {
    if (!IsLive() || !Input::KeyWentDown(Key::Escape)) return;
    if (Node* top = GetTop()) {
        top->SendMessage("OnBackKeyClicked");
    } else {
        Stage::Current().RequestQuit();
    }
}
