#include "data/SaveStore.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <vector>

#include "data/Base64.h"
#include "data/SaveFormatError.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace Vyx {

namespace {

constexpr std::string_view LOAD_ERROR = "velbrook Load获取存档数据出错:";
constexpr std::string_view SAVE_ERROR = "velbrook Save存档数据出错:";

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

std::string Describe(const std::exception& failure) {
    if (const auto* format = dynamic_cast<const SaveFormatError*>(&failure)) {
        return format->Description();
    }
    return std::string("std::exception: ") + failure.what();
}

std::string ErrorLine(std::string_view head, const std::exception& failure) {
    return std::string(head) + Describe(failure) + ", Message: " + failure.what();
}

std::string DecodeLayer(std::string_view text, std::string_view layer) {
    std::string error;
    std::optional<std::string> bytes = Base64::Decode(text, &error);
    if (!bytes) {
        throw SaveFormatError("Base64FormatError", error, std::string(layer) + " layer");
    }
    return std::move(*bytes);
}

// The numbers N of the keys "<prefix>N", smallest first.
std::vector<std::uint64_t> KeptNumbers(const engine::PreferenceStore& store,
                                       std::string_view prefix) {
    std::vector<std::uint64_t> numbers;
    for (const std::string& key : store.KeysStartingWith(prefix)) {
        const std::string_view digits = std::string_view(key).substr(prefix.size());
        std::uint64_t n = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (ec == std::errc{} && end == digits.data() + digits.size()) {
            numbers.push_back(n);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

std::string SaveStore::Key(std::string_view typeName) {
    return std::string(KEY_PREFIX) + std::string(typeName);
}

std::string SaveStore::EncodeTwice(std::string_view text) {
    // The inner text goes through a small buffer, never a whole string of its own. Every chunk
    // but the last is a multiple of 9 bytes, so its inner text is a multiple of 3 characters and
    // the outer groups line up with what one pass over the whole inner text would give.
    constexpr std::size_t CHUNK = 9 * 128;
    std::array<char, Base64::EncodedSize(CHUNK)> inner;
    std::string out(Base64::EncodedSize(Base64::EncodedSize(text.size())), '\0');
    char* write = out.data();
    for (std::size_t at = 0; at < text.size(); at += CHUNK) {
        const char* innerEnd = Base64::EncodeTo(text.substr(at, CHUNK), inner.data());
        write = Base64::EncodeTo(
            std::string_view(inner.data(), static_cast<std::size_t>(innerEnd - inner.data())),
            write);
    }
    return out;
}

std::optional<std::string> SaveStore::DecodeTwice(std::string_view text, std::string* error) {
    try {
        return DecodeLayer(DecodeLayer(text, "outer"), "inner");
    } catch (const SaveFormatError& failure) {
        if (error != nullptr) {
            *error = failure.Description();
        }
    }
    return std::nullopt;
}

std::optional<std::string> SaveStore::ReadJson(const std::string& key) {
    std::string stored = engine::PlayerPrefs::GetString(key);
    if (IsBlank(stored)) {
        return std::nullopt;
    }
    if (stored.front() == '{') {
        return stored;
    }
    return DecodeLayer(DecodeLayer(stored, "outer"), "inner");
}

void SaveStore::WriteJson(const std::string& key, std::string_view json) {
    engine::PreferenceStore& store = engine::PlayerPrefs::Store();
    // The old value is moved aside, not copied: it is as large as the new one.
    std::optional<engine::PreferenceStore::Value> previous = store.Exchange(key, EncodeTwice(json));
    if (store.Save()) {
        return;
    }
    // The file on disk still holds the old value; keep memory in step with it.
    store.Restore(key, std::move(previous));
    throw SaveFormatError("PreferenceStoreError", "the preference store could not be written",
                          "key " + key);
}

void SaveStore::ReportLoadFailure(const std::string& key, const std::exception& failure) {
    engine::Log::Error(ErrorLine(LOAD_ERROR, failure));
    engine::PreferenceStore& store = engine::PlayerPrefs::Store();
    const std::string prefix = key + std::string(BROKEN_SUFFIX) + ".";
    std::vector<std::uint64_t> kept = KeptNumbers(store, prefix);
    std::string value = store.GetString(key);
    if (!kept.empty() && store.GetString(prefix + std::to_string(kept.back())) == value) {
        engine::Log::Warning("The unreadable record is already kept under " + prefix +
                             std::to_string(kept.back()));
        return;
    }
    const std::uint64_t next = engine::NextKeptNumber(kept);
    // A number taken from a gap says nothing of age: then nothing is dropped.
    const std::size_t keep =
        kept.empty() || next > kept.back() ? KEPT_BROKEN_VALUES : kept.size() + 1;
    kept.push_back(next);
    const std::string brokenKey = prefix + std::to_string(next);
    store.SetString(brokenKey, std::move(value));
    for (std::size_t i = 0; i + keep < kept.size(); ++i) {
        store.DeleteKey(prefix + std::to_string(kept[i]));
    }
    engine::Log::Warning("The unreadable record is kept under " + brokenKey);
}

void SaveStore::ReportSaveFailure(const std::exception& failure) {
    engine::Log::Error(ErrorLine(SAVE_ERROR, failure));
}

}  // namespace Vyx
