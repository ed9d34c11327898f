#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Sdk {

/// Reads one parameter out of an experiment's remote content (the text of a JSON object).
/// Answers nothing for content that is not a JSON object, a missing member, an empty value
/// (empty string or null) and a value that does not convert.
class AbValueReader {
public:
    template <class T>
    static std::optional<T> Read(const std::string& content, const std::string& childKey);
};

template <>
std::optional<std::int64_t> AbValueReader::Read(const std::string&, const std::string&);
template <>
std::optional<int> AbValueReader::Read(const std::string&, const std::string&);
template <>
std::optional<float> AbValueReader::Read(const std::string&, const std::string&);
template <>
std::optional<bool> AbValueReader::Read(const std::string&, const std::string&);
template <>
std::optional<std::string> AbValueReader::Read(const std::string&, const std::string&);

}  // namespace Sdk
