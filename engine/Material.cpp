/*
 * Keeps materials in one process-wide map from path to shared constant material. Registering fills
 * the map and loading hands out the stored pointer, while a material meant to be changed is a
 * separate copy that never enters the map.
 */
#include "engine/Material.h"

#include <map>

#include "engine/BlockPool.h"
#include "engine/Log.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const Material>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<const Material>, std::less<>> registry;
    return registry;
}

}  // namespace

void Materials::Register(std::string path, Material material) {
    if (material.name.empty()) {
        material.name = path;
    }
    // The name took its copy of the path above, before the path is moved from here. Replacing an
    // entry leaves holders of the old pointer with the old material.
    Registry().insert_or_assign(std::move(path),
                                std::make_shared<const Material>(std::move(material)));
}

std::shared_ptr<Material> Materials::Own(const Material* from) {
    const PoolAllocator<Material> pooled;
    return from != nullptr ? std::allocate_shared<Material>(pooled, *from)
                           : std::allocate_shared<Material>(pooled);
}

std::shared_ptr<const Material> Materials::Load(std::string_view path) {
    const auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Error("material not found: " + std::string(path));
        return nullptr;
    }
    return it->second;
}

void Materials::Clear() {
    Registry().clear();
}

}  // namespace engine
