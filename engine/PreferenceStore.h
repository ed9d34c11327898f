#pragma once

#include <concepts>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// Key-value store of ints, floats and texts kept in memory and written to one JSON file by
/// Save(). Each key holds one kind; reading it as another kind answers the default.
class PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    /// How many unreadable files are kept aside ("<file>.broken.N"); older ones are dropped.
    static constexpr int KEPT_BROKEN_FILES = 5;

    /// An empty store that is never written to disk.
    PreferenceStore() = default;
    /// Loads `file` when it exists. A broken file is logged and moved aside as
    /// "<file>.broken.N" so nothing stored is lost, and the store starts empty. When the file
    /// cannot be read at all (not a regular file, no permission) or cannot be moved aside, the
    /// store starts empty and never writes, so that the file on disk is never replaced.
    explicit PreferenceStore(std::filesystem::path file);
    /// Loads `file` and never writes it nor touches anything beside it; every Save() fails with
    /// `reason` (said once in the log).
    static PreferenceStore ReadOnly(std::filesystem::path file, std::string reason);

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
    /// The keys that begin with `prefix`, in sorted order.
    std::vector<std::string> KeysStartingWith(std::string_view prefix) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file atomically. Answers false and logs when the write fails; the file on disk
    /// then keeps its previous content.
    bool Save();
    /// Why this store never writes; empty when it does.
    const std::optional<std::string>& SavingOff() const { return savingOff_; }
    /// Why the latest Save() failed; empty when it succeeded or none was tried.
    const std::optional<std::string>& LastSaveError() const { return lastSaveError_; }

    /// The file's text as Save() writes it: one JSON object, keys in sorted order.
    std::string ToJson() const;
    /// Replaces the content from a file's text; answers false (store unchanged) when it is broken.
    bool FromJson(std::string_view text, std::string* error = nullptr);

    const std::filesystem::path& File() const { return file_; }

private:
    /// Reads the file; `owner` may also tidy the folder and move a broken file aside.
    void Load(bool owner);
    /// A broken file is the only copy of what it held: moved aside, or else never replaced.
    void SetBrokenFileAside(const std::string& error, bool owner);
    void TurnSavingOff(std::string reason);
    void SetMovedString(std::string_view key, std::string&& value);
    template <typename V>
    void Assign(std::string_view key, V&& value);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    std::optional<std::string> savingOff_;
    bool toldSavingOff_ = false;
    std::optional<std::string> lastSaveError_;
};

/// The process's preference store, as the game reaches it.
class PlayerPrefs {
public:
    /// Name of the lock file in the data folder.
    static constexpr std::string_view LOCK_FILE = "cubelane.lock";

    /// Opens (and creates) the data folder, locks it for this process and loads DIR/prefs.json
    /// into the process's store. When another process holds the lock, the store is read-only
    /// (SavingOff() says why) so that neither copy overwrites the other's progress.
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
