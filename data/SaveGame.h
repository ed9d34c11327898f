#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/ISaveGame.h"
#include "data/SaveStore.h"

namespace Vyx {

/// Base of every persisted record type T. T derives from SaveGame<T>, sets its defaults in its
/// default constructor and provides:
///   static constexpr std::string_view TYPE_NAME;          the store key's suffix
///   std::string ToJson() const;
///   void ReadJson(std::string_view json);                  throws on any unreadable text
template <typename T>
class SaveGame : public ISaveGame {
public:
    static std::string KEY() { return SaveStore::Key(T::TYPE_NAME); }

    /// The stored record, or a fresh one when nothing readable is stored. Never fails.
    static T Load() {
        const std::string key = KEY();
        try {
            const std::optional<std::string> json = SaveStore::ReadJson(key);
            T record;
            if (json) {
                record.ReadJson(*json);
            }
            return record;
        } catch (const std::exception& failure) {
            SaveStore::ReportLoadFailure(key, failure);
        }
        return T();
    }

    /// Writes this record and flushes the store; failures are logged, never thrown.
    void Save() override {
        try {
            SaveStore::WriteJson(KEY(), static_cast<const T&>(*this).ToJson());
        } catch (const std::exception& failure) {
            SaveStore::ReportSaveFailure(failure);
        }
    }

    static std::string Base64Encode(std::string_view text) { return SaveStore::EncodeTwice(text); }
    static std::optional<std::string> Base64Decode(std::string_view text,
                                                   std::string* error = nullptr) {
        return SaveStore::DecodeTwice(text, error);
    }

protected:
    SaveGame() = default;
};

}  // namespace Vyx
