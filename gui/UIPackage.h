#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gui {

class GComponent;
class GObject;

/// A package of UI components read from JSON (resources/FGUI/README.md has the schema). Loaded
/// packages are registered by name; items are created by package and item name or by the URL
/// "ui://Package/Item". A package is checked as a whole when it is read: one fault refuses it.
class UIPackage {
public:
    ~UIPackage();
    UIPackage(const UIPackage&) = delete;
    UIPackage& operator=(const UIPackage&) = delete;

    /// Reads and checks a package; null with `error` naming the package, item and fault.
    static std::shared_ptr<UIPackage> LoadFromText(std::string_view text, std::string& error);

    /// Loads "FGUI/<name>" from the resources and registers it (once); null and a logged error
    /// when it is missing or refused.
    static UIPackage* AddPackage(std::string_view name);
    /// Registers a package read elsewhere (replaces one of the same name).
    static UIPackage* AddPackage(std::shared_ptr<UIPackage> package);
    static void RemovePackage(std::string_view name);
    static void RemoveAllPackages();
    static UIPackage* GetByName(std::string_view name);
    static std::vector<std::string> LoadedPackageNames();

    /// A new object of the item, or null with a logged error.
    static std::shared_ptr<GObject> CreateObject(std::string_view package, std::string_view item);
    static std::shared_ptr<GObject> CreateObjectFromURL(std::string_view url);
    static bool IsComponentURL(std::string_view url);
    /// Builds a component item's children, controllers and transitions into `target` (an
    /// object of the caller's own class, such as a window); false with a logged error.
    static bool BuildInto(GComponent& target, std::string_view package, std::string_view item);

    template <class T>
    static std::shared_ptr<T> CreateObjectAs(std::string_view package, std::string_view item) {
        auto object = std::make_shared<T>();
        return BuildInto(*object, package, item) ? object : nullptr;
    }

    const std::string& name() const;
    bool HasItem(std::string_view item) const;
    std::vector<std::string> itemNames() const;

private:
    struct Impl;
    explicit UIPackage(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace gui
