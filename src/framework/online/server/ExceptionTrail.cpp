#include "framework/online/server/ExceptionTrail.h"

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
    const size_t length = Strings::Utf16Length(m_breadcrumbs);
    return length <= characters ? m_breadcrumbs : Strings::Utf16Substring(m_breadcrumbs, length - characters);
}

std::optional<std::string> ExceptionTrail::TakeError() {
    const std::scoped_lock lock(m_errorLock);
    return std::exchange(m_error, std::nullopt);
}
