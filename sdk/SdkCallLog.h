#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Sdk {

/// One argument as handed to the native layer: a position or count, a flag, a text, a time.
using SdkCallArg = std::variant<std::int32_t, bool, std::string, std::int64_t>;

/// Every call that reached the SDK facade, in order, for scripted runs to inspect. Main thread.
class SdkCallLog {
public:
    struct Entry {
        std::string method;
        std::vector<SdkCallArg> args;
    };

    /// Oldest calls are dropped beyond this, so a long run nobody inspects stays bounded.
    static constexpr std::size_t kMaxEntries = 100000;

    void Record(std::string method, std::vector<SdkCallArg> args = {});
    const std::vector<Entry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

    /// `[{"method":"ShowAd","args":[2,"ext_key1,fl_2#"]},…]`, then forgets what it printed.
    std::string TakeJson();

private:
    std::vector<Entry> entries_;
    bool warnedFull_ = false;
};

}  // namespace Sdk
