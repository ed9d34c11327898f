#pragma once

#include <concepts>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace engine {

/// Key-value store of ints, floats and texts kept in memory and written to one JSON file by
/// Save(). Each key holds one kind; reading it as another kind answers the default.
class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    /// An empty store that is never written to disk.
    PreferenceStore() = default;
    /// Loads `file` when it exists. A broken file is logged, kept aside as "<file>.broken" so
    /// nothing stored is lost, and the store starts empty.
    explicit PreferenceStore(std::filesystem::path file);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    /// Takes a std::string rvalue over instead of copying it; a large record is handed in this
    /// way. (A template, so that a literal still goes to the overload above.)
    template <typename Text>
    requires std::same_as<Text, std::string>
    void SetString(std::string_view key, Text&& value) { SetMovedString(key, std::move(value)); }

    /// Puts `value` under `key` and answers what the key held before (nothing when it was
    /// absent). Together with Restore, undoes a change without copying the old value.
    std::optional<Value> Exchange(std::string_view key, Value value);
    /// Puts back what Exchange answered: the old value, or no key at all.
    void Restore(std::string_view key, std::optional<Value> previous);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file atomically. Answers false and logs when the write fails; the file on disk
    /// then keeps its previous content.
    bool Save() const;

    /// The file's text as Save() writes it: one JSON object, keys in sorted order.
    std::string ToJson() const;
    /// Replaces the content from a file's text; answers false (store unchanged) when it is broken.
    bool FromJson(std::string_view text, std::string* error = nullptr);

    const std::filesystem::path& File() const { return file_; }

private:
    void SetMovedString(std::string_view key, std::string&& value);
    template <typename V>
    void Assign(std::string_view key, V&& value);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
};

/// The process's preference store, as the game reaches it.
class PlayerPrefs {
public:
    /// Opens (and creates) the data folder and loads DIR/prefs.json into the process's store.
    static void Open(const std::filesystem::path& dataDir);
    /// Replaces the process's store, for tests.
    static void Use(PreferenceStore store);
    static PreferenceStore& Store();

    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    template <typename Text>
    requires std::same_as<Text, std::string>
    static void SetString(std::string_view key, Text&& value) {
        Store().SetString(key, std::move(value));
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static bool Save() { return Store().Save(); }
};

}  // namespace engine
