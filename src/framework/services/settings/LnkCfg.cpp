#include "framework/services/settings/LnkCfg.h"

#include <stdexcept>

#include "engine/core/Regex.h"
#include "engine/core/Strings.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "framework/foundation/codecs/nvBase64.h"

namespace {

template <class T>
T Required(std::optional<T> number, const std::string& name) {
    if (!number) throw std::invalid_argument("the link setting \"" + name + "\" is not a number");
    return *number;
}

}  // namespace

void LnkCfg::loadFromRes(std::string_view path) {
    if (const auto text = Files::Read(Paths::Content() / (Strings::TrimStart(path, "/") + ".txt"))) Parse(*text);
}

void LnkCfg::Parse(std::string_view source) {
    static const Regex block(R"(([\w \t]+)=\s*\{!([^!]+[^\}]+[^\n]+))");
    static const Regex comment(R"(\n[\w \t]*#[^\n]+)");
    static const Regex anyBlock(R"([\w \t]+=\s*\{![^!]*[^\}]+[^\n]+)");
    static const Regex line(R"(([\w \t]+)=([^\r\n]+))");

    const std::string text = source.starts_with('@') ? nvBase64::DecodeCrypt(source.substr(1)) : std::string(source);
    for (const RegexMatch& match : block.Matches(text))
        update(match.Groups[1], Strings::Replace(match.Groups[2], "!}", ""));
    for (const RegexMatch& match : line.Matches(anyBlock.Replace(comment.Replace(text, ""), ""))) {
        update(match.Groups[1], match.Groups[2]);
    }
}

std::string LnkCfg::get(const std::string& name) const {
    const auto entry = m_arrList.find(name);
    return entry == m_arrList.end() ? "" : entry->second;
}

int LnkG::ival(const std::string& name) {
    return Required(Strings::ParseInt(val(name)), name);
}

float LnkG::fval(const std::string& name) {
    return Required(Strings::ParseFloat(val(name)), name);
}
