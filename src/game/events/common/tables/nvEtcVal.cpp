#include "game/events/common/tables/nvEtcVal.h"

#include "framework/online/server/nvRivetMng.h"
#include "game/events/common/tables/EventCells.h"

nvEtcVal::nvEtcVal(Json column) : m_jsonVal(std::move(column)) {
    if (!m_jsonVal.IsArray()) {
        m_xVal = EventCells::CellOf(m_jsonVal);
    } else if (m_jsonVal.Count() > 0 && m_jsonVal[0].IsArray() && m_jsonVal[0].Count() > 0) {
        m_xVal = EventCells::CellOf(m_jsonVal[0][0]);
    } else {
        m_xVal = nvEncrypt(std::string());
    }
}

const std::vector<nvItemPtr>& nvEtcVal::ToItemList() const {
    if (!m_listItem)
        m_listItem = m_jsonVal.IsArray() ? nvRivetMng::JSONToItemArray(m_jsonVal, true) : std::vector<nvItemPtr>{};
    return *m_listItem;
}

const std::vector<nvEncrypt>& nvEtcVal::ToList() const {
    if (!m_list) {
        m_list.emplace();
        if (m_jsonVal.IsArray()) {
            for (const Json& element : m_jsonVal.Items()) {
                m_list->push_back(EventCells::CellOf(element.IsArray() ? element[0] : element));
            }
        }
    }
    return *m_list;
}
