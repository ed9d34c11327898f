#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "tables/TabFile.h"

namespace AppSettings {

/// Loads table files from the resource folder "Setting" and keeps the parsed tables by name.
/// Main thread only.
class TableFiles {
public:
    /// The table of file `path` ("CubeMatrix.bytes"): the cached one when `useCache` is set and
    /// it is cached, otherwise read from "Setting/" + the name without extension, parsed and
    /// cached. Throws `TableError` when the file is missing or broken; the cache keeps the old
    /// entry then.
    static std::shared_ptr<const TabFile> Get(std::string_view path, bool useCache);

private:
    static TableFiles& Instance();

    std::map<std::string, std::shared_ptr<const TabFile>, std::less<>> cache_;
};

}  // namespace AppSettings
