#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Vyx {

/// Reference counts of the UI packages: a package is loaded at its first use and unloaded when
/// its last user is gone (for packages added with isDestory).
class FUIPackage {
public:
    struct PackageInfo {
        std::int32_t refCount = 0;
        bool isDestroy = false;
    };

    static void AddPackage(std::string_view packageName, bool isDestory);
    static void RemovePackage(std::string_view packageName);
    static void RemoveAllPackage();

    /// The count of a package (0 without an entry); for tests and tools.
    static std::int32_t RefCount(std::string_view packageName);
    static bool HasEntry(std::string_view packageName);

private:
    static std::map<std::string, PackageInfo, std::less<>>& m_PackageInfoDic();
};

}  // namespace Vyx
