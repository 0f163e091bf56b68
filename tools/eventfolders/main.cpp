// Compares two folders of timed-event content and keeps the target's lock list:
//
//   quayside-event-folders compare SOURCE TARGET     what an update from SOURCE would change in TARGET
//   quayside-event-folders lock TARGET FILE...        keeps those files of TARGET out of updates
//   quayside-event-folders unlock TARGET FILE...
//   quayside-event-folders locks TARGET

#include <fmt/format.h>

#include <string>
#include <vector>

#include "eventfolders/nvUIEventUpdaterUtils.h"

namespace {

void PrintTree(const nvUpdateNode& node, const std::string& indent) {
    for (const auto& child : node.children) {
        if (child->isFolder) {
            fmt::print("{}{}/\n", indent, child->name);
            PrintTree(*child, indent + "  ");
            continue;
        }
        const char* newer = child->reverse ? " (the target is newer)" : "";
        fmt::print("{}{:<9} {}{}{}\n", indent, child->status, child->name, child->locked ? " [locked]" : "", newer);
    }
}

int Compare(const std::string& source, const std::string& target) {
    const auto tree = nvUIEventUpdaterUtils::BuildTree(source, target);
    nvUIEventUpdaterUtils::ApplyLocks(*tree, target, nvUIEventUpdaterUtils::LoadLocks(target));
    PrintTree(*tree, "");
    const auto counts = nvUIEventUpdaterUtils::GetCounts(tree.get());
    fmt::print("{} to update: {} new, {} modified, {} deleted\n", counts.total, counts.added, counts.modified,
               counts.deleted);
    return 0;
}

int ChangeLocks(const std::string& target, const std::vector<std::string>& files, bool lock) {
    std::set<std::string> locks = nvUIEventUpdaterUtils::LoadLocks(target);
    for (const std::string& file : files) {
        const std::string key = nvUIEventUpdaterUtils::GetLockKey(target, file);
        lock ? (void)locks.insert(key) : (void)locks.erase(key);
    }
    nvUIEventUpdaterUtils::SaveLocks(target, locks);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string command = arguments.empty() ? "" : arguments[0];
    if (command == "compare" && arguments.size() == 3) return Compare(arguments[1], arguments[2]);
    if ((command == "lock" || command == "unlock") && arguments.size() >= 3) {
        return ChangeLocks(arguments[1], {arguments.begin() + 2, arguments.end()}, command == "lock");
    }
    if (command == "locks" && arguments.size() == 2) {
        for (const std::string& key : nvUIEventUpdaterUtils::LoadLocks(arguments[1])) fmt::print("{}\n", key);
        return 0;
    }
    fmt::print(stderr,
               "usage: quayside-event-folders compare SOURCE TARGET\n"
               "       quayside-event-folders lock|unlock TARGET FILE...\n"
               "       quayside-event-folders locks TARGET\n");
    return 2;
}
