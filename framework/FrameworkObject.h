#pragma once

namespace engine {
class GameObject;
}

namespace Vyx {

/// The persistent scene object "XFramework" that carries the framework's services. Made on
/// first need, kept across scene loads; made again if an engine reset took it down.
class FrameworkObject {
public:
    static constexpr const char* kName = "XFramework";
    static engine::GameObject& Get();
};

}  // namespace Vyx
