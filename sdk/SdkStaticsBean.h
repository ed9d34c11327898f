#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Sdk {

/// Extra analytics parameters, in insertion order.
using StaticsParams = std::vector<std::pair<std::string, std::string>>;

/// The analytics record attached to an ad call; made once by its Builder, never changed.
/// Empty texts stand for "none".
class SdkStaticsBean {
public:
    static constexpr std::string_view NATIVE_PREX = "A";
    static constexpr std::string_view NATICE_DOUBLE_PREX = "B";
    static constexpr std::string_view FULL_PREX = "f";
    static constexpr std::string_view EXT_KEY1 = "ext_key1";
    static constexpr std::string_view EXT_KEY2 = "ext_key2";
    static constexpr std::string_view EB_KEY1 = "eb_key1";
    static constexpr std::string_view EB_KEY2 = "eb_key2";
    static constexpr std::string_view SPLIT_KEY = ",";
    static constexpr std::string_view SPLIT_ARRAY = "#";

    class Builder {
    public:
        Builder();
        explicit Builder(std::string prex);

        Builder& SetEbk1(std::string ebk1);
        Builder& SetEbk2(std::string ebk2);
        /// Throws std::invalid_argument for a key already added: records are built by code.
        Builder& putParam(std::string key, std::string value);
        /// Hands the parameters over to the record; the builder starts a new empty set.
        SdkStaticsBean Build();

    private:
        std::string _ebk1;
        std::string _ebk2;
        std::string _prex;
        std::shared_ptr<StaticsParams> _dictionary;
    };

    const std::string& GetPrex() const { return _prex; }
    const std::string& GetEbk1() const { return _ebk1; }
    const std::string& GetEbk2() const { return _ebk2; }
    const StaticsParams& GetDictionary() const { return *_dictionary; }

    /// A record whose ebk1 has `prex` appended, with the same ebk2 and the same parameters.
    SdkStaticsBean Copy(std::string_view prex) const;

    /// The ad-call string: "ext_key1,<prex><ebk1>#ext_key2,<ebk2>#<key>,<value>#...".
    std::string Convert2String() const;

    /// The event string: "eb_key1,<ebk1>#eb_key2,<ebk2>#<key>,<value>#...". Texts are joined
    /// as they are: a "," or "#" inside a value is written unchanged.
    static std::string Convert2StaticsString(std::string_view ebk1, std::string_view ebk2,
                                             const StaticsParams& expands);

private:
    SdkStaticsBean(std::string prex, std::string ebk1, std::string ebk2,
                   std::shared_ptr<const StaticsParams> dictionary);

    std::string _prex;
    std::string _ebk1;
    std::string _ebk2;
    std::shared_ptr<const StaticsParams> _dictionary;
};

}  // namespace Sdk
