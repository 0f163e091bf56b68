#include "framework/online/server/ExceptionTrail.h"

#include <algorithm>
#include <utility>

#include "engine/core/Strings.h"

ExceptionTrail::ExceptionTrail()
    : m_listener([this](Log::Level level, std::string_view message) {
          if (level != Log::Level::Error) return;
          const std::scoped_lock lock(m_errorLock);
          if (!m_error) m_error = message;
      }) {}

void ExceptionTrail::Add(const std::string& breadcrumb, size_t kept) {
    m_breadcrumbs = Tail(kept) + breadcrumb + "\n";
}

std::string ExceptionTrail::Tail(size_t characters) const {
    // A text has no more units of UTF-16 than bytes, and in ASCII as many: every screen's opening adds a breadcrumb,
    // which need not read the whole trail twice.
    if (m_breadcrumbs.size() <= characters) return m_breadcrumbs;
    if (std::ranges::all_of(m_breadcrumbs, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return m_breadcrumbs.substr(m_breadcrumbs.size() - characters);
    const size_t length = Strings::Utf16Length(m_breadcrumbs);
    return length <= characters ? m_breadcrumbs : Strings::Utf16Substring(m_breadcrumbs, length - characters);
}

std::optional<std::string> ExceptionTrail::TakeError() {
    const std::scoped_lock lock(m_errorLock);
    return std::exchange(m_error, std::nullopt);
}
