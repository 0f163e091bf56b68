// Only system headers belong here: every checkout on a machine shares one compiled copy.
#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <ranges>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

// Instantiated here once instead of in every file.
namespace precompiled {
inline void Instantiate(std::vector<std::string>& texts, std::vector<int>& numbers, std::function<void()>& call,
                        std::function<void(bool)>& answer, std::function<bool()>& test) {
    texts.push_back(texts[0] + "" + std::to_string(numbers.size()));
    texts = std::vector<std::string>(texts);
    numbers.push_back(test());
    numbers = std::vector<int>(numbers);
    call = std::function<void()>(call);
    answer = std::function<void(bool)>(answer);
    texts.push_back(fmt::format("{}{}{}", texts[0], 1, 1.0f));
}
}  // namespace precompiled
