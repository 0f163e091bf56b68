#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class Label;

/// Applies the language when it is enabled and at every change; while it is disabled, changes wait.
class LanguageFollower : public Component {
public:
    static void Describe(Schema<LanguageFollower>& schema);

    /// The callback runs before each refresh.
    void SetOnChchangeLanguageCallBack(std::function<void()> callback) { m_callback = std::move(callback); }

    bool Enable = true;
    /// Whether inactive nodes are rewritten too.
    bool HiddenText = true;

protected:
    void OnEnable() override;
    virtual void Apply(const std::string& language) = 0;
    virtual bool WaitsForFont() const { return false; }

private:
    void updateLanguage(bool force);

    std::string m_applied;
    std::function<void()> m_callback;
};

struct nvLanguageGlyphText {
    static void Describe(Schema<nvLanguageGlyphText>& schema);

    bool IsOn = true;
    std::string LangID;
    Ref<Label> LangGlyphText;
};

/// Localises the labels below it whose nodes are named "#KEY", and those of its list.
class nvLanguage : public LanguageFollower {
public:
    static void Describe(Schema<nvLanguage>& schema);

    bool IsText = false;
    bool IsGlyphText = true;
    bool IsGlyphTextList = false;
    std::vector<nvLanguageGlyphText> GlyphTextList;

protected:
    void Apply(const std::string& language) override;
    bool WaitsForFont() const override { return true; }
};

/// Shows the children whose names contain the language's name, or else the first one.
class nvLanguageImage : public LanguageFollower {
protected:
    void Apply(const std::string& language) override;
};
