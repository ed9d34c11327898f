/*
 * Reads, parses and caches table files; tables are shared pointers, so a caller keeps its table
 * when the cache entry is replaced.
 */
#include "tables/TableFiles.h"

#include "engine/Resources.h"
#include "tables/StringUtil.h"
#include "tables/TableError.h"

namespace AppSettings {

TableFiles& TableFiles::Instance() {
    static TableFiles instance;
    return instance;
}

std::shared_ptr<const TabFile> TableFiles::Get(std::string_view path, bool useCache) {
    auto& cache = Instance().cache_;
    if (useCache) {
        if (const auto found = cache.find(path); found != cache.end()) {
            return found->second;
        }
    }
    const std::string resource = "Setting/" + Vyx::StringUtil::WithoutExtension(path);
    const std::optional<std::string> text = engine::Resources::LoadText(resource);
    if (!text) {
        throw TableError("table " + std::string(path) + ": resource " + resource +
                         " could not be read");
    }
    // Parsing comes before the cache is touched, so a fault throws while the old entry still
    // stands.
    auto table = std::make_shared<const TabFile>(TabFile::Parse(*text, path));
    // Runs without `useCache` too, so a forced read refreshes later cached calls.
    cache.insert_or_assign(std::string(path), table);
    return table;
}

}  // namespace AppSettings
