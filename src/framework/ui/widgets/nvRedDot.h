#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

class Label;

/// Shows a dot and a count for one key of `nvRedDotMng`. The dot is another node than the badge's own.
class nvRedDot : public Component {
public:
    static void Describe(Schema<nvRedDot>& schema);

    const std::string& GetKey() const { return m_sKey; }
    void SetKey(const std::string& key);
    /// Works out the key's state each time that the badge is enabled.
    void SetInitCheck(std::function<bool()> initCheck) { m_funcInitCheck = std::move(initCheck); }
    /// May keep the dot hidden while its key is shown.
    void SetCondition(std::function<bool()> condition);
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override { m_bEnable = false; }
    void OnDestroy() override { Unregister(); }

private:
    void Register();
    void Unregister();
    void onRedDotChanged(bool active, int count);
    void Redraw(bool active, int count);

    std::string m_sKey;
    Ref<Node> m_goRedDot;
    Ref<Label> m_txtCount;

    bool m_bCreate = false;
    bool m_bEnable = false;
    std::function<bool()> m_funcCondition, m_funcInitCheck;
};
