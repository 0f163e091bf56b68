#pragma once

class Node;

/// The stack of open screens that the back key acts on: the top one is sent "OnBackKeyClicked", and with none open the
/// application is asked to quit. Nothing is stacked before `Init`.
///
/// While it is disabled the key does nothing, and the screen that was on top stays on top whatever opens and closes.
class nvBackKey {
public:
    /// Enables the stack and empties it.
    static void Init();
    /// Initialised and not disabled.
    static bool IsLive();
    static bool IsDisabled();
    /// Disables nest: each `false` is undone by one `true`.
    static void SetEnable(bool bFlag);

    static void Push(Node* obj);
    /// Takes `obj` off, and every entry above it.
    static void Pop(const Node* obj);
    /// Takes only `obj` off.
    static void Remove(const Node* obj);

    /// Null while disabled.
    static Node* GetTop();
    /// The open screens, also while disabled.
    static int GetCount();

    /// The frame step, which the owner of the scene runs.
    static void Update();
};
