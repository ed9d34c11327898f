/*
 * Collects analytics texts and key/value pairs in a builder, turns them into an unchanging record
 * and flattens that to one delimited string. Build moves the parameter list into the record as
 * shared const data, which lets Copy reuse it. The two string forms share one pair writer and
 * differ in their leading keys and in the use of the prefix.
 */
#include "sdk/SdkStaticsBean.h"

#include <algorithm>
#include <stdexcept>

namespace Sdk {
namespace {

// The separator follows the value too, so a non-empty result ends in "#": key "a" with value "1"
// gives "a,1#".
void AppendPair(std::string& out, std::string_view key, std::string_view value) {
    out += key;
    out += SdkStaticsBean::SPLIT_KEY;
    out += value;
    out += SdkStaticsBean::SPLIT_ARRAY;
}

void AppendParams(std::string& out, const StaticsParams& params) {
    for (const auto& [key, value] : params) {
        AppendPair(out, key, value);
    }
}

}  // namespace

SdkStaticsBean::Builder::Builder() : _dictionary(std::make_shared<StaticsParams>()) {}

SdkStaticsBean::Builder::Builder(std::string prex) : Builder() {
    _prex = std::move(prex);
}

SdkStaticsBean::Builder& SdkStaticsBean::Builder::SetEbk1(std::string ebk1) {
    _ebk1 = std::move(ebk1);
    return *this;
}

SdkStaticsBean::Builder& SdkStaticsBean::Builder::SetEbk2(std::string ebk2) {
    _ebk2 = std::move(ebk2);
    return *this;
}

SdkStaticsBean::Builder& SdkStaticsBean::Builder::putParam(std::string key, std::string value) {
    // The check runs before the move below, so `key` is still intact for the exception text and a
    // refused call leaves the list as it was.
    const bool present = std::any_of(_dictionary->begin(), _dictionary->end(),
                                     [&](const auto& entry) { return entry.first == key; });
    if (present) {
        throw std::invalid_argument("SdkStaticsBean: parameter added twice: " + key);
    }
    _dictionary->emplace_back(std::move(key), std::move(value));
    return *this;
}

SdkStaticsBean SdkStaticsBean::Builder::Build() {
    // The move leaves `_dictionary` null, and putParam dereferences it, so a new list must be in
    // place before the builder is used again. The prefix and both ebk texts are copied and carry
    // over to the next Build.
    std::shared_ptr<const StaticsParams> handed = std::move(_dictionary);
    _dictionary = std::make_shared<StaticsParams>();
    return SdkStaticsBean(_prex, _ebk1, _ebk2, std::move(handed));
}

SdkStaticsBean::SdkStaticsBean(std::string prex, std::string ebk1, std::string ebk2,
                               std::shared_ptr<const StaticsParams> dictionary)
    : _prex(std::move(prex)),
      _ebk1(std::move(ebk1)),
      _ebk2(std::move(ebk2)),
      _dictionary(std::move(dictionary)) {}

SdkStaticsBean SdkStaticsBean::Copy(std::string_view prex) const {
    // Both records point at one parameter list. With ebk1 "x", Copy("A") gives ebk1 "xA" and an
    // empty prefix.
    return SdkStaticsBean("", _ebk1 + std::string(prex), _ebk2, _dictionary);
}

std::string SdkStaticsBean::Convert2String() const {
    std::string out;
    // The prefix is written only together with ebk1: "f" and "x" give "ext_key1,fx#", while "f"
    // with an empty ebk1 gives no such pair.
    if (!_ebk1.empty()) {
        AppendPair(out, EXT_KEY1, _prex + _ebk1);
    }
    if (!_ebk2.empty()) {
        AppendPair(out, EXT_KEY2, _ebk2);
    }
    AppendParams(out, *_dictionary);
    return out;
}

std::string SdkStaticsBean::Convert2StaticsString(std::string_view ebk1, std::string_view ebk2,
                                                  const StaticsParams& expands) {
    std::string out;
    if (!ebk1.empty()) {
        AppendPair(out, EB_KEY1, ebk1);
    }
    if (!ebk2.empty()) {
        AppendPair(out, EB_KEY2, ebk2);
    }
    AppendParams(out, expands);
    return out;
}

}  // namespace Sdk
