#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "framework/foundation/cells/nvItem.h"

class Json;
class TableRow;

/// Where on the board an event's currency drops: so many points, at a chance in percent.
struct nvUIEventGetItemWhere {
    nvEncrypt xNum, xProb;
};

/// One list of "uie_where", or an event's own "getitem" list, by action key ("merge_3", "make_0"...).
class nvUIEventGetItemWhereList {
public:
    /// The entries' levels count up from `level`; with 0 every key ends in "_0". A later equal key replaces.
    nvUIEventGetItemWhereList(int level, const std::vector<nvItemPtr>& entries);

    /// The points of one roll for the key: 0 without an entry (and then nothing is rolled) or when the chance fails.
    float GetPoint(std::string_view key) const;
    const nvUIEventGetItemWhere* Find(std::string_view key) const { return m_entries.Find(key); }
    int Count() const { return static_cast<int>(m_entries.size()); }

private:
    OrderedMap<std::string, nvUIEventGetItemWhere> m_entries;
};
using nvUIEventGetItemWhereListPtr = std::shared_ptr<const nvUIEventGetItemWhereList>;

/// The drop-source lists by name: "uie_where", and each event's own list under the event's name.
class nvUIEventGetItemWhereManager {
public:
    static constexpr const char* kTable = "uie_where";

    nvUIEventGetItemWhereManager() = default;
    explicit nvUIEventGetItemWhereManager(const std::vector<TableRow>& rows);

    /// Replaces a list of that name.
    nvUIEventGetItemWhereListPtr AddWhere(const std::string& name, const Json& items);
    nvUIEventGetItemWhereListPtr GetWhere(std::string_view name) const { return m_lists.Get(name); }

private:
    OrderedMap<std::string, nvUIEventGetItemWhereListPtr> m_lists;
};
