/*
 * Counts the users of each package by name and calls the toolkit only at the ends of that count:
 * the first AddPackage loads, and the RemovePackage that reaches zero unloads if the entry's flag
 * permits. The static methods share one table, and RemoveAllPackage empties it whatever the counts
 * are.
 */
#include "ui/FUIPackage.h"

#include "gui/UIPackage.h"

namespace Vyx {

std::map<std::string, FUIPackage::PackageInfo, std::less<>>& FUIPackage::m_PackageInfoDic() {
    static std::map<std::string, PackageInfo, std::less<>> packages;
    return packages;
}

void FUIPackage::AddPackage(std::string_view packageName, bool isDestory) {
    auto& packages = m_PackageInfoDic();
    auto it = packages.find(packageName);
    if (it == packages.end()) {
        // The first caller's flag stays with the entry; later calls only raise the count.
        it = packages.emplace(std::string(packageName), PackageInfo{0, isDestory}).first;
        gui::UIPackage::AddPackage(packageName);  // a failure is logged by the toolkit
    }
    ++it->second.refCount;
}

void FUIPackage::RemovePackage(std::string_view packageName) {
    auto& packages = m_PackageInfoDic();
    const auto it = packages.find(packageName);
    if (it == packages.end()) {
        return;
    }
    --it->second.refCount;
    // Two users take the count to 2, and the second removal brings it to 0 and unloads. Without
    // the flag the entry stays at 0, so a later AddPackage does not load again.
    if (it->second.refCount <= 0 && it->second.isDestroy) {
        packages.erase(it);
        gui::UIPackage::RemovePackage(packageName);
    }
}

void FUIPackage::RemoveAllPackage() {
    for (const auto& [name, info] : m_PackageInfoDic()) {
        gui::UIPackage::RemovePackage(name);
    }
    m_PackageInfoDic().clear();
}

std::int32_t FUIPackage::RefCount(std::string_view packageName) {
    const auto it = m_PackageInfoDic().find(packageName);
    return it == m_PackageInfoDic().end() ? 0 : it->second.refCount;
}

bool FUIPackage::HasEntry(std::string_view packageName) {
    return m_PackageInfoDic().contains(packageName);
}

}  // namespace Vyx
