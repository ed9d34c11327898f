#pragma once

namespace AppSettings {

/// A settings table that can be read again from its files.
class IReloadableSettings {
public:
    virtual ~IReloadableSettings() = default;
    virtual void ReloadAll() = 0;
    virtual int Count() const = 0;
};

}  // namespace AppSettings
