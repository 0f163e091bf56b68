#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "framework/foundation/containers/nvEncryptContainer.h"

/// A set of texts that are not empty, saved as "a,b,c".
class nvEncryptHashSet : public nvEncryptContainer {
public:
    explicit nvEncryptHashSet(nvEncrypt cell, bool parse = true);

    /// These say whether the set changed.
    bool Add(std::string_view member);
    bool Remove(std::string_view member);
    void Clear();
    /// Gives how many went. An empty prefix removes none.
    int RemoveByPrefix(std::string_view prefix);

    bool Contains(std::string_view member) const { return m_hashData.Contains(member); }
    std::vector<std::string> GetAll() const { return m_hashData.Keys(); }
    int Count() const { return m_hashData.Count(); }
    int CountByPrefix(std::string_view prefix) const;
    int CountByContains(std::string_view keyword) const;

private:
    void ReadText(std::string_view text) override;
    std::string WriteText() const override;

    OrderedMap<std::string, std::monostate> m_hashData;
};

using nvEncryptHashSetPtr = std::shared_ptr<nvEncryptHashSet>;
