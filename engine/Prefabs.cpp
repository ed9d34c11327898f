/*
 * Maps a path to a builder function; instantiating looks the path up and runs the builder with the
 * parent it was given.
 */
#include "engine/Prefabs.h"

#include <map>

#include "engine/Log.h"

namespace engine {
namespace {

std::map<std::string, Prefabs::Builder, std::less<>>& Builders() {
    static std::map<std::string, Prefabs::Builder, std::less<>> builders;
    return builders;
}

}  // namespace

void Prefabs::Register(std::string path, Builder builder) {
    Builders().insert_or_assign(std::move(path), std::move(builder));
}

bool Prefabs::Has(std::string_view path) {
    return Builders().contains(path);
}

GameObject* Prefabs::Instantiate(std::string_view path, Transform* parent) {
    const auto it = Builders().find(path);
    if (it == Builders().end()) {
        Log::Error("prefab not found: " + std::string(path));
        return nullptr;
    }
    // Builders answer a reference, so null can only mean an unknown path. An empty std::function
    // would throw std::bad_function_call here.
    return &it->second(parent);
}

void Prefabs::Clear() {
    Builders().clear();
}

}  // namespace engine
