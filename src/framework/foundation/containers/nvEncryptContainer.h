#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "framework/foundation/cells/nvEncrypt.h"

/// A collection that lives as text in one cell. It is parsed when it is made, changed in memory, and written back by
/// `Save`. A store saves the containers that it handed out; whoever makes one on a cell saves it themselves.
class nvEncryptContainer : public Object {
public:
    /// Replaces the contents, which then count as unchanged. Malformed pieces are skipped.
    void Parse(std::string_view text);
    /// Parses the cell again.
    void Reload() { Parse(AsString()); }
    /// Raises `OnSave`, then writes the cell if anything has changed, and says whether it did.
    bool Save();

    bool IsChanged() const { return m_bChanged; }
    void SetChanged(bool changed = true) { m_bChanged = changed; }
    /// The cell's text: the contents as they were last written.
    std::string AsString() const { return x_sData.AsString(); }

    /// Lets a container that is nested in this one put its text in first.
    Event<> OnSave;

protected:
    explicit nvEncryptContainer(nvEncrypt cell);

private:
    virtual void ReadText(std::string_view text) = 0;
    virtual std::string WriteText() const = 0;

    nvEncrypt x_sData;
    bool m_bChanged = false;
};
