/*
 * Keeps typed values in a sorted map, fills it from a JSON file when a store is opened on one, and
 * writes the whole map back only when a save is asked for. Loading also decides whether the store
 * may write: a file that cannot be read, or a broken one that cannot be moved aside, turns saving
 * off. One process-wide store serves the game; opening it tries for the folder lock first, and the
 * outcome picks a writing or a read-only store.
 */
#include "engine/PreferenceStore.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/FloatText.h"
#include "engine/FolderLock.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"

namespace engine {
namespace {

// A key holding another kind gives null just like a missing key. Nothing is converted: an int 3
// read as a float answers the caller's default.
template <typename T>
const T* Find(const std::map<std::string, PreferenceStore::Value, std::less<>>& values,
              std::string_view key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

constexpr std::uint64_t EVERY_BYTE = 0x0101010101010101u;
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080u;

// Whether one of the word's eight bytes is zero (the classic bit trick, no false answers).
constexpr bool HasZeroByte(std::uint64_t word) {
    // Taking 1 from a zero byte borrows and sets its high bit, and ~word drops bytes that had it
    // set already. 0x00 gives 0xFF & 0xFF & 0x80 = 0x80, while 0x41 gives 0x40 & 0xBE & 0x80 = 0.
    // A borrow can also mark a 0x01 byte, but only above a real zero, so the answer for the word
    // holds.
    return ((word - EVERY_BYTE) & ~word & HIGH_BITS) != 0;
}

// A control character, a quote, a backslash or a byte of a multi-byte character.
constexpr bool NeedsEscaping(unsigned char byte) {
    return byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\';
}

// Printable ASCII other than the quote and the backslash stands in a JSON string as it is.
// Checked eight bytes at a time: a record's text runs to tens of kilobytes.
bool NeedsEscaping(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        // The copy reads the bytes at any alignment. Byte order does not matter, since the test
        // asks only whether some byte matches, not which.
        std::memcpy(&word, text.data() + i, sizeof word);
        // A byte below 0x20 becomes one with its high bit set once 0x20 is taken away.
        const bool unsafe = ((word | (word - EVERY_BYTE * 0x20)) & HIGH_BITS) != 0 ||
                            HasZeroByte(word ^ (EVERY_BYTE * '"')) ||
                            HasZeroByte(word ^ (EVERY_BYTE * '\\'));
        // A byte borrows from its neighbour only when it is below 0x20, so a borrow never condemns
        // a word that was fine. The XOR turns a matching byte to zero: 0x22 ^ 0x22 = 0 for the
        // quote.
        if (unsafe) {
            return true;
        }
    }
    // At most seven bytes are left: a text of 19 takes two words, then bytes 16 to 18 singly.
    for (; i < text.size(); ++i) {
        if (NeedsEscaping(static_cast<unsigned char>(text[i]))) {
            return true;
        }
    }
    return false;
}

void AppendQuoted(std::string& out, std::string_view text) {
    if (NeedsEscaping(text)) {
        // The library's escaping is what files already hold.
        const nlohmann::json quoted = std::string(text);
        try {
            // The text is built in full before it is appended, so a throw leaves `out` as it was
            // and the second attempt starts clean.
            out += quoted.dump();
        } catch (const nlohmann::json::type_error&) {
            // Broken UTF-8 would make every later save fail; only its broken bytes are lost.
            Log::Warning(
                "preference store: a text is not valid UTF-8; its broken bytes are "
                "stored as U+FFFD");
            out += quoted.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

std::size_t TextSizeHint(const std::map<std::string, PreferenceStore::Value, std::less<>>& values) {
    std::size_t size = 2;
    for (const auto& [key, value] : values) {
        const std::string* text = std::get_if<std::string>(&value);
        // The 6 covers four quotes, a colon and a comma. Key "a" with text "hi" gives 2 + 1 + 2 +
        // 6 = 11 for the ten characters of {"a":"hi"}. Escapes can exceed the hint; the string
        // then simply grows.
        size += key.size() + (text != nullptr ? text->size() : FLOAT_TEXT_CAPACITY) + 6;
    }
    return size;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    Load(true);
}

PreferenceStore PreferenceStore::ReadOnly(std::filesystem::path file, std::string reason) {
    PreferenceStore store;
    store.file_ = std::move(file);
    store.Load(false);
    // Set after loading, so the caller's reason replaces one that Load may have set for an
    // unreadable file.
    store.TurnSavingOff(std::move(reason));
    return store;
}

void PreferenceStore::Load(bool owner) {
    if (owner) {
        // A save cut short by a crash leaves its temporary file; the real file is intact.
        RemoveLeftoverTemporaries(file_);
    }
    const FileText file = ReadWholeFile(file_);
    std::string error = file.error;
    switch (file.status) {
        case FileText::Status::Missing:
            // No file yet is an ordinary first start: the store is empty and saving stays on.
            return;
        case FileText::Status::NotRegular:
        case FileText::Status::Unreadable:
            // Whatever it is, it is not ours to replace.
            Log::Error("preference store " + error + "; starting empty");
            TurnSavingOff(file_.string() + " cannot be read, so it is not replaced");
            return;
        case FileText::Status::Read:
            // On failure the map stays as it was, which during construction means empty.
            if (!FromJson(file.text, &error)) {
                SetBrokenFileAside(error, owner);
            }
            return;
        case FileText::Status::TooLarge:
            SetBrokenFileAside(error, owner);
            return;
    }
}

void PreferenceStore::SetBrokenFileAside(const std::string& error, bool owner) {
    const std::string unreadable = "preference store " + file_.string() + " is unreadable (" +
                                   error + ")";
    // Without ownership the file is only reported, never moved. Saving is turned off by ReadOnly
    // once Load returns.
    if (!owner) {
        Log::Error(unreadable + "; starting empty");
        return;
    }
    std::string whyNot;
    const std::filesystem::path aside = KeepAside(file_, ".broken", KEPT_BROKEN_FILES, &whyNot);
    if (aside.empty()) {
        Log::Error(unreadable + " and could not be kept aside (" + whyNot + "); starting empty");
        TurnSavingOff(file_.string() + " is unreadable and could not be kept aside, so it is "
                                       "not replaced");
        return;
    }
    // Saving stays on: the broken content now has another name, so the next save cannot overwrite
    // it.
    Log::Error(unreadable + "; kept as " + aside.string() + ", starting empty");
}

void PreferenceStore::TurnSavingOff(std::string reason) {
    savingOff_ = std::move(reason);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(values_, key);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(values_, key);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(values_, key);
    return value ? *value : std::string(defaultValue);
}

template <typename V>
void PreferenceStore::Assign(std::string_view key, V&& value) {
    // Only a new key costs a string of its own.
    if (const auto it = values_.find(key); it != values_.end()) {
        // Assigning to the variant also changes the kind: a float set over a stored int leaves a
        // float.
        it->second = std::forward<V>(value);
    } else {
        values_.emplace(std::string(key), std::forward<V>(value));
    }
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Assign(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Assign(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Assign(key, std::string(value));
}

void PreferenceStore::SetMovedString(std::string_view key, std::string&& value) {
    Assign(key, std::move(value));
}

std::optional<PreferenceStore::Value> PreferenceStore::Exchange(std::string_view key, Value value) {
    if (const auto it = values_.find(key); it != values_.end()) {
        return std::exchange(it->second, std::move(value));
    }
    values_.emplace(std::string(key), std::move(value));
    return std::nullopt;
}

void PreferenceStore::Restore(std::string_view key, std::optional<Value> previous) {
    // Nothing means the key was absent, so undoing the change removes it. An empty text is still a
    // value and is put back as one.
    if (previous) {
        Assign(key, std::move(*previous));
    } else {
        DeleteKey(key);
    }
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

std::vector<std::string> PreferenceStore::KeysStartingWith(std::string_view prefix) const {
    std::vector<std::string> keys;
    // Sorting puts the keys sharing a prefix in one unbroken run, so the walk can stop at the
    // first mismatch. Among "a", "ab1", "ab2" and "b", the prefix "ab" starts at "ab1" and stops
    // at "b". An empty prefix yields every key.
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.starts_with(prefix);
         ++it) {
        keys.push_back(it->first);
    }
    return keys;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
}

void PreferenceStore::DeleteAll() {
    values_.clear();
}

std::string PreferenceStore::ToJson() const {
    std::string text;
    text.reserve(TextSizeHint(values_));
    text += '{';
    bool first = true;
    for (const auto& [key, value] : values_) {
        if (!first) {
            text += ',';
        }
        first = false;
        AppendQuoted(text, key);
        text += ':';
        if (const int* i = std::get_if<int>(&value)) {
            text += std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            AppendFloat(text, *f);
        } else {
            AppendQuoted(text, std::get<std::string>(value));
        }
    }
    text += '}';
    return text;
}

bool PreferenceStore::FromJson(std::string_view text, std::string* error) {
    std::string parseError;
    const nlohmann::json root = ParseJson(text, parseError);
    auto fail = [&](std::string reason) {
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return false;
    };
    if (root.is_discarded()) {
        return fail(parseError);
    }
    if (!root.is_object()) {
        return fail("not a JSON object");
    }
    // Entries gather here first, so a bad value under a late key cannot leave the store half
    // replaced.
    std::map<std::string, Value, std::less<>> loaded;
    for (const auto& [key, value] : root.items()) {
        // Asked before is_number_integer, which is true for unsigned numbers too. The way a number
        // is written picks its kind: 5 loads as an int, 5.0 as a float.
        if (value.is_number_unsigned()) {
            // Read as signed, a number past 63 bits would wrap into the int range.
            if (value.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                return fail("integer out of range under key " + key);
            }
            loaded.emplace(key, static_cast<int>(value.get<std::uint64_t>()));
        } else if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            // One number out of range refuses the whole text instead of being clamped. With a
            // 32-bit int, -2147483648 loads and -2147483649 does not.
            if (number < std::numeric_limits<int>::min() ||
                number > std::numeric_limits<int>::max()) {
                return fail("integer out of range under key " + key);
            }
            loaded.emplace(key, static_cast<int>(number));
        } else if (value.is_number_float()) {
            loaded.emplace(key, value.get<float>());
        } else if (value.is_string()) {
            loaded.emplace(key, value.get<std::string>());
        } else {
            return fail("unsupported value under key " + key);
        }
    }
    values_ = std::move(loaded);
    return true;
}

bool PreferenceStore::Save() {
    // A store without a file has nothing to write and counts as saved.
    if (file_.empty()) {
        return true;
    }
    if (savingOff_) {
        // The exchange sets the flag and answers its old value, so only the first refused save is
        // logged; the error below is recorded on each one.
        if (!std::exchange(toldSavingOff_, true)) {
            Log::Error("preference store not saved, and will not be while the game runs: " +
                       *savingOff_);
        }
        lastSaveError_ = savingOff_;
        return false;
    }
    std::string error;
    if (!WriteFileAtomically(file_, ToJson(), &error)) {
        Log::Error("preference store not saved: " + error);
        lastSaveError_ = std::move(error);
        return false;
    }
    lastSaveError_.reset();
    return true;
}

namespace {
// Made on first use without a file, so preferences work in memory before Open, and saving them
// then writes nothing.
PreferenceStore& ProcessStore() {
    static PreferenceStore store;
    return store;
}

// Static, so that the lock outlives Open and stays held until the next Open replaces it or the
// process ends.
std::unique_ptr<FolderLock>& ProcessLock() {
    static std::unique_ptr<FolderLock> lock;
    return lock;
}
}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("cannot create data folder " + dataDir.string() + ": " + ec.message());
    }
    // A lock this process holds from an earlier Open would refuse its own new one.
    ProcessStore() = PreferenceStore();
    // The old store is dropped before its lock, so no store that writes to the old folder remains
    // once that folder is unlocked.
    ProcessLock().reset();
    FolderLock::Taken taken = FolderLock::Take(dataDir, std::string(LOCK_FILE));
    ProcessLock() = std::move(taken.lock);
    const std::filesystem::path file = dataDir / "prefs.json";
    if (taken.heldElsewhere) {
        Log::Error(*taken.heldElsewhere + "; this copy plays without saving");
        ProcessStore() = PreferenceStore::ReadOnly(file, *taken.heldElsewhere);
    } else {
        // Constructing this store may remove temporaries and move a broken file, so it must come
        // after the check for another holder.
        ProcessStore() = PreferenceStore(file);
    }
}

void PlayerPrefs::Use(PreferenceStore store) {
    // The former store is dropped without being saved, and the folder lock stays as it is.
    ProcessStore() = std::move(store);
}

PreferenceStore& PlayerPrefs::Store() {
    return ProcessStore();
}

}  // namespace engine
