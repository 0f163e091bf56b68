#pragma once

#include <map>
#include <string>
#include <string_view>

/// Settings from "name=value" lines and "name={! several lines !}" blocks. Nothing is trimmed. A file that begins with
/// "@" is in the transport codec's form.
class LnkCfg {
public:
    /// Adds the entries of a packaged text file, if there is one. The path has no ending.
    void loadFromRes(std::string_view path);
    void Parse(std::string_view text);

    /// Empty for an unknown name.
    std::string get(const std::string& name) const;
    void update(const std::string& name, std::string value) { m_arrList[name] = std::move(value); }
    void clear() { m_arrList.clear(); }

private:
    std::map<std::string, std::string> m_arrList;
};

/// The process's own link settings.
class LnkG {
public:
    static void load(std::string_view file) { lnkCfg.loadFromRes(path + std::string(file)); }
    static std::string val(const std::string& name) { return lnkCfg.get(name); }
    /// These two throw std::invalid_argument unless the value is a number.
    static int ival(const std::string& name);
    static float fval(const std::string& name);
    static void clear() { lnkCfg.clear(); }

    static inline LnkCfg lnkCfg;
    static inline std::string path;
};
