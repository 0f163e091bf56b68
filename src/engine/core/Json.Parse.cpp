#include <nlohmann/json.hpp>

#include "engine/core/Json.h"

namespace {

/// Builds a `Json` from the parser's events.
class JsonBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    Json Root;
    std::string Error;

    bool null() override { return Place(Json()); }
    bool boolean(bool value) override { return Place(value); }
    bool number_integer(int64_t value) override { return Place(value); }
    bool number_unsigned(uint64_t value) override {
        return value > INT64_MAX ? Place(static_cast<double>(value)) : Place(value);
    }
    bool number_float(double value, const std::string&) override { return Place(value); }
    bool string(std::string& value) override { return Place(value); }
    bool binary(binary_t&) override { return false; }

    bool start_object(size_t) override { return Open(Json::Object()); }
    bool key(std::string& name) override {
        m_key = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(size_t) override { return Open(Json::Array()); }
    bool end_array() override { return Close(); }

    bool parse_error(size_t, const std::string&, const nlohmann::json::exception& failure) override {
        const std::string_view message = failure.what();
        Error = message.substr(message.find("] ") + 2);  // After the library's tag.
        return false;
    }

private:
    // Writing, cloning and freeing a value recurse.
    static constexpr size_t kMaxDepth = 200;

    bool Place(Json value) {
        if (m_open.empty()) {
            Root = std::move(value);
        } else if (m_open.back().IsArray()) {
            m_open.back().Add(std::move(value));
        } else {
            m_open.back().Set(m_key, std::move(value));
        }
        return true;
    }

    bool Open(const Json& container) {
        if (m_open.size() == kMaxDepth) {
            Error = "nested too deeply";
            return false;
        }
        Place(container);
        m_open.push_back(container);
        return true;
    }

    bool Close() {
        m_open.pop_back();
        return true;
    }

    std::vector<Json> m_open;
    std::string m_key;
};

}  // namespace

std::optional<Json> Json::TryParse(std::string_view text, std::string* error) {
    JsonBuilder builder;
    if (nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, /*strict=*/true,
                                  /*ignore_comments=*/true)) {
        return builder.Root;
    }
    if (error) *error = builder.Error;
    return std::nullopt;
}

Json Json::Parse(std::string_view text) {
    return TryParse(text).value_or(Json());
}
