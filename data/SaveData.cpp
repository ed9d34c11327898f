/*
 * Converts the player record to JSON text and back, with one field list driving both a writer and
 * a reader. Loading parses the text, overwrites the fields whose members are present in a copy of
 * the record, repairs values the game cannot use, and only then replaces the record. Damage is
 * handled on two levels: text that does not parse or a member of the wrong kind throws
 * SaveFormatError and rejects the load, while a bad cube, count or item kind is dropped or
 * replaced with a warning.
 */
#include "data/SaveData.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "data/JsonWriter.h"
#include "data/SaveFormatError.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"

namespace Vyx {

namespace {

using Json = nlohmann::json;

// Every field in record order; writing and reading share this one list.
template <typename Record, typename Visitor>
void VisitFields(Record& r, Visitor&& v) {
    // The strings are the keys of stored records, so their spelling has to stay, odd or not. A key
    // changed here is no longer found in an older record, and its field silently keeps the value
    // it had before the load. A field missing from this list is neither written nor read.
    v("isFirstLogin", r.isFirstLogin);
    v("cubeNumber", r.cubeNumber);
    v("unLockCubeNumber", r.unLockCubeNumber);
    v("IsUnLockcubeMax1024k", r.IsUnLockcubeMax1024k);
    v("score", r.score);
    v("bestScore", r.bestScore);
    v("historyPlayTime", r.historyPlayTime);
    v("shotCubeCount", r.shotCubeCount);
    v("shotCubeToTalCount", r.shotCubeToTalCount);
    v("shotBombCount", r.shotBombCount);
    v("shotBombTotalCount", r.shotBombTotalCount);
    v("shotMagentCount", r.shotMagentCount);
    v("shotMagentTotalCount", r.shotMagentTotalCount);
    v("mergeCubeCount", r.mergeCubeCount);
    v("mergeCubeTotalCount", r.mergeCubeTotalCount);
    v("localization", r.localization);
    v("isVibrate", r.isVibrate);
    v("SkinConfig", r.SkinConfig);
    v("skinId", r.skinId);
    v("unLockSkinFlag", r.unLockSkinFlag);
    v("isFirstMerge128", r.isFirstMerge128);
    v("isFirstMerge256", r.isFirstMerge256);
    v("isFirstCreate2048", r.isFirstCreate2048);
    v("isFirstCreate32768", r.isFirstCreate32768);
    v("isFirstCreate524288", r.isFirstCreate524288);
    v("bombCount", r.bombCount);
    v("magentCount", r.magentCount);
    v("lastRewardBomb", r.lastRewardBomb);
    v("curNormalMaritxIndex", r.curNormalMaritxIndex);
    v("curHighMatrixIndex", r.curHighMatrixIndex);
    v("curMatrixType", r.curMatrixType);
    v("cubeMatrixData", r.cubeMatrixData);
    v("playerItemType", r.playerItemType);
    v("playerNumber", r.playerNumber);
    v("isGameOver", r.isGameOver);
    v("isFinishEvaluateGuide10", r.isFinishEvaluateGuide10);
    v("isFinishEvaluateGuide14", r.isFinishEvaluateGuide14);
    v("isFinishEvaluateGuide", r.isFinishEvaluateGuide);
    v("todayPlayTime", r.todayPlayTime);
    v("lastRecordTimeStamp", r.lastRecordTimeStamp);
    v("hasShowBombGuide", r.hasShowBombGuide);
    v("hasShowMagentGuide", r.hasShowMagentGuide);
    v("hasUseBomb", r.hasUseBomb);
    v("hasUseMagent", r.hasUseMagent);
}

// Visitor for writing: the type of each field picks the overload and with it the JSON form. A
// field of a new type needs an overload here and a matching Read in FieldReader.
class FieldWriter {
public:
    explicit FieldWriter(JsonWriter& out) : out_(out) {}

    void operator()(std::string_view name, bool value) { out_.Key(name).Bool(value); }
    void operator()(std::string_view name, std::int32_t value) { out_.Key(name).Int(value); }
    void operator()(std::string_view name, std::int64_t value) { out_.Key(name).Int(value); }
    // A scoped enum does not convert to an integer by itself, so the item kind has its own
    // overload and is stored as its number.
    void operator()(std::string_view name, ItemType value) {
        out_.Key(name).Int(static_cast<int>(value));
    }
    // Each cube becomes an object with num, pos and rotation, the last two as objects with x, y
    // and z. ReadCube looks for these same names.
    void operator()(std::string_view name, const std::vector<CubeMatrix>& cubes) {
        out_.Key(name).BeginArray();
        for (const CubeMatrix& cube : cubes) {
            out_.BeginObject().Key("num").Int(cube.num);
            WriteVector("pos", cube.pos);
            WriteVector("rotation", cube.rotation);
            out_.EndObject();
        }
        out_.EndArray();
    }

private:
    void WriteVector(std::string_view name, const engine::Vector3& v) {
        out_.Key(name).BeginObject();
        out_.Key("x").Float(v.x).Key("y").Float(v.y).Key("z").Float(v.z);
        out_.EndObject();
    }

    JsonWriter& out_;
};

// Where a value sits in the record. Rendered only when a failure names it, so reading a large
// record builds no text per value.
class FieldPath {
public:
    // The name is kept as a view and not copied, so its text must outlive the path; the callers
    // here pass literals.
    explicit FieldPath(std::string_view root) : name_(root) {}
    FieldPath(const FieldPath& parent, std::string_view member) : parent_(&parent), name_(member) {}
    FieldPath(const FieldPath& parent, std::size_t index) : parent_(&parent), index_(index) {}

    // Builds the text from the root down by asking the parent first, giving for example
    // "cubeMatrixData[3].pos.x".
    std::string Text() const {
        if (parent_ == nullptr) {
            return std::string(name_);
        }
        if (index_ != NO_INDEX) {
            return parent_->Text() + "[" + std::to_string(index_) + "]";
        }
        return parent_->Text() + "." + std::string(name_);
    }

private:
    // Marks a step that is a member name and not an array position; index 0 is a real position and
    // could not serve for that.
    static constexpr std::size_t NO_INDEX = static_cast<std::size_t>(-1);

    const FieldPath* parent_ = nullptr;  // lives on the reader's stack, above this one
    std::string_view name_;
    std::size_t index_ = NO_INDEX;
};

// The offending value for the log. Arrays and objects are only sized: writing out a deeply
// nested one would recurse as deep as its nesting.
std::string Excerpt(const Json& value) {
    if (value.is_structured()) {
        return std::string(value.type_name()) + " of size " + std::to_string(value.size());
    }
    constexpr std::size_t LIMIT = 80;
    // Only scalars get here, so dump does not recurse. A long string is cut to 80 bytes plus the
    // dots to keep the log line short.
    std::string text = value.dump();
    if (text.size() > LIMIT) {
        text.resize(LIMIT);
        text += "...";
    }
    return "value " + text;
}

[[noreturn]] void ThrowWrongKind(const FieldPath& path, std::string_view expected,
                                 const Json& value) {
    throw SaveFormatError("JsonTypeError",
                          "member \"" + path.Text() + "\" must be " + std::string(expected) +
                              ", not " + value.type_name(),
                          Excerpt(value));
}

// Accepts only numbers written as integers; 3.0 is parsed as a floating value and refused. A value
// outside the range throws instead of being cut to fit, so 3000000000 for a 32-bit field rejects
// the record.
std::int64_t ReadInteger(const FieldPath& path, const Json& value, std::int64_t min,
                         std::int64_t max) {
    if (!value.is_number_integer()) {
        ThrowWrongKind(path, "an integer", value);
    }
    // The parser keeps non-negative integers as unsigned. Comparing those unsigned catches values
    // from 2^63 up, which would turn negative if read as signed. That branch does not test min,
    // which is enough as long as callers pass a min of zero or less.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                          : value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max;
    if (!fits) {
        throw SaveFormatError("JsonTypeError", "member \"" + path.Text() + "\" is out of range",
                              Excerpt(value));
    }
    return value.get<std::int64_t>();
}

std::int32_t ReadInt32(const FieldPath& path, const Json& value) {
    return static_cast<std::int32_t>(ReadInteger(path, value,
                                                 std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

// A stored cube's position or rotation that no cube can stand at: that cube is dropped and the
// rest of the record is kept.
struct UnusablePlace {
    // Thrown as a type of its own, so the catch in the cube loop takes only this case and lets
    // SaveFormatError pass through to reject the record.
    std::string reason;
};

[[noreturn]] void ThrowUnusable(const FieldPath& path, std::string_view problem,
                                const Json& value) {
    throw UnusablePlace{"member \"" + path.Text() + "\" " + std::string(problem) + " (" +
                        Excerpt(value) + ")"};
}

float ReadPlaceComponent(const FieldPath& path, const Json& value) {
    if (!value.is_number()) {
        ThrowUnusable(path, "must be a number, not " + std::string(value.type_name()), value);
    }
    const double number = value.get<double>();
    // The comparison is made in double because converting a number beyond float's range is
    // undefined: 1e39 is a fine double but has no float.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        ThrowUnusable(path, "is out of range", value);
    }
    return static_cast<float>(number);
}

const Json& ExpectObject(const FieldPath& path, const Json& value) {
    if (!value.is_object()) {
        ThrowWrongKind(path, "an object", value);
    }
    return value;
}

// Components left out take zero, as they always have.
engine::Vector3 ReadPlace(const FieldPath& path, const Json& value) {
    if (!value.is_object()) {
        ThrowUnusable(path, "must be an object, not " + std::string(value.type_name()), value);
    }
    engine::Vector3 v;
    // The path made here is a temporary that lives until the call returns, long enough for a
    // failure to render its text.
    const auto component = [&](const char* name, float& field) {
        if (const auto it = value.find(name); it != value.end()) {
            field = ReadPlaceComponent(FieldPath(path, name), *it);
        }
    };
    component("x", v.x);
    component("y", v.y);
    component("z", v.z);
    return v;
}

CubeMatrix ReadCube(const FieldPath& path, const Json& value) {
    // An entry that is not an object at all throws SaveFormatError and rejects the whole record,
    // unlike a bad position or rotation inside it, which costs only this cube.
    ExpectObject(path, value);
    CubeMatrix cube;
    // A cube without a number keeps 0, which is no cube number, so DropBadCubes removes it later.
    // A number of the wrong kind still rejects the record.
    if (const auto it = value.find("num"); it != value.end()) {
        cube.num = ReadInt32(FieldPath(path, "num"), *it);
    }
    if (const auto it = value.find("pos"); it != value.end()) {
        cube.pos = ReadPlace(FieldPath(path, "pos"), *it);
    }
    if (const auto it = value.find("rotation"); it != value.end()) {
        cube.rotation = ReadPlace(FieldPath(path, "rotation"), *it);
    }
    return cube;
}

/// Overwrites each field whose member is present; members are matched by exact name.
class FieldReader {
public:
    // Only a reference is held, so the parsed document must stay alive while the fields are
    // visited.
    explicit FieldReader(const Json& object) : object_(object) {}

    template <typename Field>
    void operator()(const char* name, Field& field) {
        // An absent member is no error: the field keeps its value, which lets records written
        // before a field existed still load.
        if (const auto it = object_.find(name); it != object_.end()) {
            Read(FieldPath(name), *it, field);
        }
    }

private:
    static void Read(const FieldPath& name, const Json& value, bool& field) {
        if (!value.is_boolean()) {
            ThrowWrongKind(name, "a boolean", value);
        }
        field = value.get<bool>();
    }
    static void Read(const FieldPath& name, const Json& value, std::int32_t& field) {
        field = ReadInt32(name, value);
    }
    static void Read(const FieldPath& name, const Json& value, std::int64_t& field) {
        field = ReadInteger(name, value, std::numeric_limits<std::int64_t>::min(),
                            std::numeric_limits<std::int64_t>::max());
    }
    static void Read(const FieldPath& name, const Json& value, ItemType& field) {
        const std::int32_t kind = ReadInt32(name, value);
        // The test against the first and last kind relies on the values in between having no gaps.
        // A kind added after Magent would be read as Cube until this bound is moved.
        if (kind < static_cast<int>(ItemType::Cube) || kind > static_cast<int>(ItemType::Magent)) {
            // One unknown held item must not cost the whole record: hold a cube instead.
            engine::Log::Warning("SaveData: unknown " + name.Text() + " " + std::to_string(kind) +
                                 ", using Cube");
            field = ItemType::Cube;
            return;
        }
        field = static_cast<ItemType>(kind);
    }
    static void Read(const FieldPath& name, const Json& value, std::vector<CubeMatrix>& field) {
        if (!value.is_array()) {
            ThrowWrongKind(name, "an array", value);
        }
        constexpr std::size_t NAMED = 5;
        std::size_t dropped = 0;
        // Cubes are gathered in a separate list, so a failure part-way leaves the field untouched
        // and an empty stored array empties it.
        std::vector<CubeMatrix> cubes;
        cubes.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            try {
                // The index is the place in the stored array; cubes dropped earlier do not shift
                // it, so a warning points at the right entry.
                cubes.push_back(ReadCube(FieldPath(name, i), value[i]));
            } catch (const UnusablePlace& bad) {
                // Counts each dropped cube but names only the first five. With seven dropped, five
                // warnings appear and the summary below reports seven.
                if (dropped++ < NAMED) {
                    engine::Log::Warning("SaveData: " + bad.reason + "; that cube is dropped");
                }
            }
        }
        if (dropped > NAMED) {
            engine::Log::Warning("SaveData: " + std::to_string(dropped) +
                                 " stored cubes in all were dropped for their places");
        }
        field = std::move(cubes);
    }

    const Json& object_;
};

// What load keeps of values that read well but break the game: counts below zero, numbers no
// cube can carry. Each repair is a warning naming the member.
void Repair(std::string_view member, std::int64_t stored, std::int64_t used) {
    engine::Log::Warning("SaveData: member \"" + std::string(member) + "\" is " +
                         std::to_string(stored) + ", using " + std::to_string(used));
}

// A value equal to the bound passes without a warning. Callers name the type explicitly, because a
// plain 0 would be deduced as int and clash with a 64-bit field.
template <typename Int>
void AtLeast(std::string_view member, Int& field, Int least) {
    if (field < least) {
        Repair(member, field, least);
        field = least;
    }
}

// The largest number of a game (or ever): `least` before any cube, else a cube number, rounded
// down to one.
void LargestNumber(std::string_view member, std::int32_t& field, std::int32_t least) {
    // Examples: 1500 becomes 1024, 600000 becomes 524288, and anything below least becomes least.
    // With least 0, both 0 and 1 stay as they are.
    std::int32_t used = field;
    if (field < least) {
        used = least;
    } else if (field > kLargestCubeNumber) {
        used = kLargestCubeNumber;
    } else if (field > 1) {
        // Negative values have been taken by the first branch, so the cast to unsigned keeps the
        // number.
        used = static_cast<std::int32_t>(std::bit_floor(static_cast<std::uint32_t>(field)));
    }
    if (used != field) {
        Repair(member, field, used);
        field = used;
    }
}

// Stored cubes whose number no cube can carry are dropped; the first few are named one by one.
void DropBadCubes(std::vector<CubeMatrix>& cubes) {
    constexpr std::size_t NAMED = 5;
    std::size_t dropped = 0;
    std::size_t index = 0;
    // The counters are captured by reference because the algorithm may copy the predicate. The
    // index counts places in the list as it was passed in, before this removal closes the gaps.
    std::erase_if(cubes, [&](const CubeMatrix& cube) {
        const std::size_t at = index++;
        if (IsCubeNumber(cube.num)) {
            return false;
        }
        if (dropped++ < NAMED) {
            engine::Log::Warning("SaveData: member \"cubeMatrixData[" + std::to_string(at) +
                                 "].num\" is " + std::to_string(cube.num) +
                                 ", not a cube number; that cube is dropped");
        }
        return true;
    });
    if (dropped > NAMED) {
        engine::Log::Warning("SaveData: " + std::to_string(dropped) +
                             " stored cubes in all were dropped for their numbers");
    }
}

// Runs once all fields are read and repairs each by itself; no field is checked against another,
// such as the score against the best score. It does not throw SaveFormatError, since its job is to
// keep the record usable.
void Validate(SaveData& r) {
    LargestNumber("cubeNumber", r.cubeNumber, 0);
    LargestNumber("unLockCubeNumber", r.unLockCubeNumber, 1);
    for (const auto& [member, field] :
         {std::pair<const char*, std::int32_t*>{"score", &r.score},
          {"bestScore", &r.bestScore},
          {"historyPlayTime", &r.historyPlayTime},
          {"shotCubeCount", &r.shotCubeCount},
          {"shotCubeToTalCount", &r.shotCubeToTalCount},
          {"shotBombCount", &r.shotBombCount},
          {"shotBombTotalCount", &r.shotBombTotalCount},
          {"shotMagentCount", &r.shotMagentCount},
          {"shotMagentTotalCount", &r.shotMagentTotalCount},
          {"mergeCubeCount", &r.mergeCubeCount},
          {"mergeCubeTotalCount", &r.mergeCubeTotalCount},
          {"bombCount", &r.bombCount},
          {"magentCount", &r.magentCount},
          {"todayPlayTime", &r.todayPlayTime}}) {
        AtLeast<std::int32_t>(member, *field, 0);
    }
    // -1: no formation of that list used yet.
    AtLeast<std::int32_t>("curNormalMaritxIndex", r.curNormalMaritxIndex, -1);
    // The bound is -1 and not 0 for the two indices, so a list from which nothing was used yet is
    // kept without a warning.
    AtLeast<std::int32_t>("curHighMatrixIndex", r.curHighMatrixIndex, -1);
    AtLeast<std::int64_t>("lastRecordTimeStamp", r.lastRecordTimeStamp, 0);
    DropBadCubes(r.cubeMatrixData);
    // 0: the held cube's number is drawn anew.
    if (r.playerNumber != 0 && !IsCubeNumber(r.playerNumber)) {
        Repair("playerNumber", r.playerNumber, 0);
        r.playerNumber = 0;
    }
}

Json Parse(std::string_view json) {
    try {
        // Both failures leave as SaveFormatError under the same kind, so callers of ReadJson need
        // not know the parser's own exceptions for malformed or too deeply nested text.
        return engine::ParseJson(json);
    } catch (const engine::JsonTooDeep& failure) {
        throw SaveFormatError("JsonParseError", failure.what(), "the record");
    } catch (const Json::parse_error& failure) {
        throw SaveFormatError("JsonParseError",
                              "invalid JSON at byte " + std::to_string(failure.byte),
                              failure.what());
    }
}

}  // namespace

std::string SaveData::ToJson() const {
    // About 1 KB of fields and at most 130 characters per cube.
    constexpr std::size_t FIELDS_SIZE = 1280;
    // Slightly above the stated maximum to leave room for separators. The sum is only reserved
    // space: 100 cubes ask for 1280 + 13600 = 14880 characters, and longer text would still be
    // written correctly after regrowing.
    constexpr std::size_t CUBE_SIZE = 136;
    JsonWriter out(FIELDS_SIZE + CUBE_SIZE * cubeMatrixData.size());
    out.BeginObject();
    VisitFields(*this, FieldWriter(out));
    out.EndObject();
    return out.TakeText();
}

void SaveData::ReadJson(std::string_view json) {
    const Json document = Parse(json);
    // Valid JSON need not be an object; an array or a bare number parses but has no members to
    // look up, so it is refused here.
    if (!document.is_object()) {
        ThrowWrongKind(FieldPath("(record)"), "an object", document);
    }
    // Read into a copy so a failure half-way leaves this record as it was.
    SaveData read = *this;
    // Starting from the current record means that members absent from the text keep its present
    // values, not fresh defaults. Validation follows on the same copy, so the live record never
    // holds values that have yet to be repaired.
    VisitFields(read, FieldReader(document));
    Validate(read);
    *this = std::move(read);
}

}  // namespace Vyx
