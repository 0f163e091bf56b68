#include "game/devtools/uiTestModeSetting/Rows.h"

#include "engine/scene/Node.h"

Node* RowAt(Node* group, Node* prefab, size_t n) {
    Node* row = n < group->Children().size() ? group->Children()[n] : prefab->Clone(group).Get();
    row->SetActive(true);
    return row;
}

void HideRowsFrom(Node* group, size_t n) {
    for (size_t rest = n; rest < group->Children().size(); ++rest) group->Children()[rest]->SetActive(false);
}
