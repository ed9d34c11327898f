#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/UIPackage.h"

// Any text must be read or refused with an error, never crash; what is read must build.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto package = gui::UIPackage::LoadFromText(text, error);
    if (!package) {
        return 0;
    }
    gui::UIPackage* registered = gui::UIPackage::AddPackage(std::move(package));
    for (const std::string& item : registered->itemNames()) {
        gui::UIPackage::CreateObject(registered->name(), item);
    }
    gui::UIPackage::RemoveAllPackages();
    return 0;
}
