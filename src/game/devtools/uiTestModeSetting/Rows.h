#pragma once

#include <cstddef>

class Node;

/// Row n of a list: the group's child n when there is one, else a new copy of the template under the group. Shown.
Node* RowAt(Node* group, Node* prefab, size_t n);
/// Hides the rows from n on.
void HideRowsFrom(Node* group, size_t n);
