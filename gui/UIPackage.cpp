/*
 * Turns JSON package texts into packages and builds GObject trees from their items. LoadFromText
 * first collects the items and then checks them, throwing PackageFault with the place of the
 * fault, so the build code can read many members without testing them again. AddPackage puts a
 * package into the registry, where CreateObject and BuildInto look it up by name, so a package
 * must be added before its items are built. Building goes from CreateItem through ApplyProperties
 * to BuildComponent, which calls CreateChild for the children and so recurses into other items
 * and, by URL, other packages.
 */
#include "gui/UIPackage.h"

#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "gui/Controller.h"
#include "gui/GButton.h"
#include "gui/GComponent.h"
#include "gui/GGraph.h"
#include "gui/GImage.h"
#include "gui/GLabel.h"
#include "gui/GList.h"
#include "gui/GLoader.h"
#include "gui/GProgressBar.h"
#include "gui/GRichText.h"
#include "gui/GTextField.h"
#include "gui/Transition.h"

namespace gui {

using Json = nlohmann::json;

namespace {

// Limits the checks at load, both for components written inline in one another and for chains of
// sources. The tests use `>`, so depth 64 passes and 65 is refused.
constexpr int kMaxDepth = 64;
// Its length, 5, is written out where the prefix is cut off in CheckSource and SplitURL; a longer
// or shorter prefix needs those numbers changed too.
constexpr const char* kUrlPrefix = "ui://";

/// A fault in a package; the message already names the place.
struct PackageFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A name added here or to kLeafTypes also needs a branch in NewOfType: CreateChild uses that
// method's result without a null test, relying on CheckChild to have refused types outside the two
// sets.
const std::set<std::string, std::less<>> kComponentTypes = {"component", "button", "label", "list",
                                                            "progressbar"};
const std::set<std::string, std::less<>> kLeafTypes = {"text", "richtext", "image", "graph",
                                                       "loader"};

bool IsComponentType(std::string_view type) {
    return kComponentTypes.contains(type);
}

/// Where a check is: package and item, for the fault's message.
struct Place {
    // Both members are references, so the strings must outlive the Place: pass named strings or
    // map keys, not temporaries.
    const std::string& package;
    const std::string& item;

    [[noreturn]] void Fail(const std::string& fault) const {
        throw PackageFault("UI package '" + package + "', item '" + item + "': " + fault);
    }
};

// Gives null for a missing key, and also when `object` is no JSON object, since find then returns
// end(). A key that holds JSON null is present, so the typed readers refuse it instead of taking
// their fallback.
const Json* Member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string Text(const Json& object, const char* key, const Place& place,
                 const std::string& fallback = "") {
    const Json* v = Member(object, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_string()) {
        place.Fail("'" + std::string(key) + "' must be a text");
    }
    return v->get<std::string>();
}

float Number(const Json& object, const char* key, const Place& place, float fallback) {
    const Json* v = Member(object, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_number()) {
        place.Fail("'" + std::string(key) + "' must be a number");
    }
    return v->get<float>();
}

// Counts and sizes become ints: a number past the int range is refused, not wrapped.
int Integer(const Json& object, const char* key, const Place& place, int fallback) {
    // Goes through Number and so through float; the cast at the end drops the fraction, so 12.7
    // gives 12.
    const float value = Number(object, key, place, static_cast<float>(fallback));
    // As a float the largest int rounds up to 2147483648, which no int can hold, hence the strict
    // `<`: 2147483520, the next float below, is the largest value that passes. Written as a
    // negated range, the test also refuses NaN, for which both comparisons are false.
    if (!(value >= static_cast<float>(std::numeric_limits<int>::min()) &&
          value < static_cast<float>(std::numeric_limits<int>::max()))) {
        place.Fail("'" + std::string(key) + "' is out of range");
    }
    return static_cast<int>(value);
}

// Counts the items being built on this thread, one inside the other.
class NestingGuard {
public:
    static constexpr int kMaxDepth = 64;

    // The test must come before the increment: when it throws, the object was never constructed
    // and its destructor does not run, so the count has to be untouched. With depth_ at 63 the
    // 64th nested item is let in; the next one finds 64 and is refused.
    explicit NestingGuard(const Place& place) {
        if (depth_ >= kMaxDepth) {
            place.Fail("items nest deeper than " + std::to_string(kMaxDepth) +
                       " (an item that contains itself?)");
        }
        ++depth_;
    }
    // Runs during unwinding too, so a build that throws halfway leaves the count where it began.
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    // One count for each thread, shared by every package, so a cycle that runs through several
    // packages is counted as well.
    static inline thread_local int depth_ = 0;
};

bool Flag(const Json& object, const char* key, const Place& place, bool fallback) {
    const Json* v = Member(object, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_boolean()) {
        place.Fail("'" + std::string(key) + "' must be true or false");
    }
    return v->get<bool>();
}

Vec2 PairOf(const Json& v, const std::string& what, const Place& place) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        place.Fail(what + " must be a pair of numbers");
    }
    return {v[0].get<float>(), v[1].get<float>()};
}

std::optional<Vec2> Pair(const Json& object, const char* key, const Place& place) {
    const Json* v = Member(object, key);
    if (v == nullptr) {
        return std::nullopt;
    }
    return PairOf(*v, "'" + std::string(key) + "'", place);
}

Color ColorOf(const Json& v, const std::string& what, const Place& place) {
    const auto color = v.is_string() ? Color::Parse(v.get<std::string>()) : std::nullopt;
    if (!color) {
        place.Fail(what + " must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
    }
    return *color;
}

std::optional<Color> ColorMember(const Json& object, const char* key, const Place& place) {
    const Json* v = Member(object, key);
    if (v == nullptr) {
        return std::nullopt;
    }
    return ColorOf(*v, "'" + std::string(key) + "'", place);
}

// Returns a reference so that callers can loop without a copy. A missing key gives one shared
// empty array, kept static because the reference must outlive the call.
const Json& Array(const Json& object, const char* key, const Place& place) {
    static const Json kEmpty = Json::array();
    const Json* v = Member(object, key);
    if (v == nullptr) {
        return kEmpty;
    }
    if (!v->is_array()) {
        place.Fail("'" + std::string(key) + "' must be a list");
    }
    return *v;
}

void RequireObject(const Json& v, const std::string& what, const Place& place) {
    if (!v.is_object()) {
        place.Fail(what + " must be an object");
    }
}

const std::map<std::string, engine::Ease, std::less<>>& Eases() {
    using engine::Ease;
    static const std::map<std::string, Ease, std::less<>> eases = {
        {"Linear", Ease::Linear},       {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},     {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},   {"InOutCubic", Ease::InOutCubic},
        {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack}, {"OutElastic", Ease::OutElastic},
        {"OutBounce", Ease::OutBounce}, {"InExpo", Ease::InExpo},
        {"OutExpo", Ease::OutExpo},     {"InOutExpo", Ease::InOutExpo}};
    return eases;
}

const std::map<std::string, TransitionProperty, std::less<>> kTransitionProperties = {
    {"xy", TransitionProperty::XY},       {"size", TransitionProperty::Size},
    {"scale", TransitionProperty::Scale}, {"rotation", TransitionProperty::Rotation},
    {"alpha", TransitionProperty::Alpha}, {"visible", TransitionProperty::Visible},
    {"color", TransitionProperty::Color}, {"text", TransitionProperty::Text}};

const std::map<std::string, GearType, std::less<>> kGearTypes = {
    {"display", GearType::Display}, {"xy", GearType::XY},       {"size", GearType::Size},
    {"text", GearType::Text},       {"color", GearType::Color}, {"alpha", GearType::Alpha}};

const std::map<std::string, RelationType, std::less<>> kRelations = {
    {"size", RelationType::Size},     {"width", RelationType::Width},
    {"height", RelationType::Height}, {"center", RelationType::Center},
    {"middle", RelationType::Middle}, {"bottom", RelationType::Bottom}};

template <class Map>
auto Lookup(const Map& map, const std::string& key, const std::string& what, const Place& place) {
    const auto it = map.find(key);
    if (it == map.end()) {
        place.Fail("unknown " + what + " '" + key + "'");
    }
    return it->second;
}

// Gives the page names a gear may use in `def`, the component that holds the child with the gear.
// A controller written in the package wins; after that a button may name "button" without
// declaring it, because BuildControllers adds that one. The four pages here must stay the same as
// the ones it creates.
std::set<std::string> ControllerPages(const Json& def, const std::string& name,
                                      const Place& place) {
    for (const Json& c : Array(def, "controllers", place)) {
        if (c.is_object() && Text(c, "name", place) == name) {
            std::set<std::string> pages;
            for (const Json& p : Array(c, "pages", place)) {
                pages.insert(p.is_string() ? p.get<std::string>() : std::string());
            }
            return pages;
        }
    }
    if (Text(def, "type", place) == "button" && name == "button") {
        return {"up", "down", "over", "selectedOver"};
    }
    place.Fail("a gear names the missing controller '" + name + "'");
}

}  // namespace

struct UIPackage::Impl {
    std::string name;
    // Definitions are kept as JSON and read again for each object built, so one package can make
    // many objects. std::less<> allows lookup by string_view without a temporary string.
    std::map<std::string, Json, std::less<>> items;

    // ---- checks ----

    void CheckItem(const std::string& itemName, const Json& def) const {
        const Place place{name, itemName};
        RequireObject(def, "the item", place);
        const std::string type = Text(def, "type", place);
        if (!IsComponentType(type) && !kLeafTypes.contains(type)) {
            place.Fail("unknown type '" + type + "'");
        }
        CheckObject(def, place, def, /*depth=*/0);
        if (IsComponentType(type)) {
            CheckComponent(def, place, 0);
        }
    }

    void CheckComponent(const Json& def, const Place& place, int depth) const {
        if (depth > kMaxDepth) {
            place.Fail("components nested too deep");
        }
        std::set<std::string> controllerNames;
        for (const Json& c : Array(def, "controllers", place)) {
            RequireObject(c, "a controller", place);
            const std::string cname = Text(c, "name", place);
            // insert().second is false for a name already in the set, so one test catches both an
            // empty and a repeated name. Gears find their controller by name, so a repeat would be
            // ambiguous.
            if (cname.empty() || !controllerNames.insert(cname).second) {
                place.Fail("controller name '" + cname + "' is empty or used twice");
            }
            std::set<std::string> pages;
            for (const Json& p : Array(c, "pages", place)) {
                if (!p.is_string() || !pages.insert(p.get<std::string>()).second) {
                    place.Fail("controller '" + cname + "' has a bad or repeated page");
                }
            }
            const std::string selected = Text(c, "selected", place);
            // The start page must be one of the controller's own pages, as BuildControllers hands
            // it to SetSelectedPage without another test.
            if (!selected.empty() && !pages.contains(selected)) {
                place.Fail("controller '" + cname + "' selects the missing page '" + selected +
                           "'");
            }
        }
        std::set<std::string> childNames;
        for (const Json& child : Array(def, "children", place)) {
            RequireObject(child, "a child", place);
            const std::string childName = Text(child, "name", place);
            if (!childName.empty() && !childNames.insert(childName).second) {
                place.Fail("duplicate child name '" + childName + "'");
            }
            CheckChild(child, place, def, depth);
        }
        for (const Json& t : Array(def, "transitions", place)) {
            CheckTransition(t, place, childNames);
        }
        CheckObject(def, place, def, depth);
    }

    // `owner` is the component definition the child sits in. CheckGear needs it because a gear
    // refers to the owner's controllers and not to the child's own. A src sends the check to the
    // named item; otherwise the child is written inline and needs a type of its own.
    void CheckChild(const Json& child, const Place& place, const Json& owner, int depth) const {
        const std::string childName = Text(child, "name", place);
        const std::string src = Text(child, "src", place);
        if (!src.empty()) {
            CheckSource(src, place, depth);
        } else {
            const std::string type = Text(child, "type", place);
            if (!IsComponentType(type) && !kLeafTypes.contains(type)) {
                place.Fail("child '" + childName + "' has unknown type '" + type + "'");
            }
            if (IsComponentType(type)) {
                CheckComponent(child, place, depth + 1);
            }
        }
        CheckObject(child, place, owner, depth);
        for (const Json& gear : Array(child, "gears", place)) {
            CheckGear(gear, childName, place, owner);
        }
    }

    /// A source in this package must exist and must not contain itself.
    void CheckSource(const std::string& src, const Place& place, int depth) const {
        if (src.starts_with(kUrlPrefix)) {
            const auto rest = std::string_view(src).substr(5);
            const auto slash = rest.find('/');
            if (slash == std::string_view::npos || slash == 0 || slash + 1 == rest.size()) {
                place.Fail("bad item URL '" + src + "'");
            }
            if (rest.substr(0, slash) != name) {
                return;  // another package: resolved when the object is created
            }
            CheckSource(std::string(rest.substr(slash + 1)), place, depth);
            return;
        }
        const auto it = items.find(src);
        if (it == items.end()) {
            place.Fail("child source '" + src + "' names no item of the package");
        }
        // Nothing records the items already visited: a cycle shows itself by running past the
        // depth limit. An item that holds itself is met at depth 0, 1, 2 and so on until 65 fails.
        // A chain of this length without a cycle gets the same message.
        if (depth > kMaxDepth) {
            place.Fail("item '" + src + "' contains itself");
        }
        for (const Json& child : Array(it->second, "children", place)) {
            // The source's own CheckItem may not have run yet, as items are checked in name order,
            // so its children cannot be assumed to be objects here.
            if (child.is_object() && child.contains("src")) {
                CheckSource(Text(child, "src", place), place, depth + 1);
            }
        }
    }

    void CheckObject(const Json& o, const Place& place, const Json& /*owner*/,
                     int /*depth*/) const {
        // The readers are called for their faults and the values dropped, so a wrong type stops
        // the load and not a later build. Keys outside these lists are not looked at here, so a
        // new property needs its key added as well.
        for (const char* key :
             {"x", "y", "width", "height", "rotation", "alpha", "fontSize", "outline", "lineSize",
              "lineGap", "min", "max", "value", "soundVolume", "textId"}) {
            Number(o, key, place, 0.0f);
        }
        for (const char* key : {"visible", "touchable", "grayed", "opaque", "selected"}) {
            Flag(o, key, place, false);
        }
        for (const char* key : {"text", "title", "icon", "font", "url", "sound", "defaultItem",
                                "shape", "align", "valign", "mode", "fill"}) {
            Text(o, key, place);
        }
        for (const char* key : {"color", "outlineColor", "lineColor"}) {
            ColorMember(o, key, place);
        }
        Pair(o, "scale", place);
        Pair(o, "pivot", place);
        for (const Json& r : Array(o, "relations", place)) {
            Lookup(kRelations, r.is_string() ? r.get<std::string>() : "", "relation", place);
        }
    }

    void CheckGear(const Json& gear, const std::string& childName, const Place& place,
                   const Json& owner) const {
        RequireObject(gear, "a gear", place);
        const std::string controller = Text(gear, "controller", place);
        const GearType type = Lookup(kGearTypes, Text(gear, "type", place), "gear type", place);
        const auto pages = ControllerPages(owner, controller, place);
        const auto requirePage = [&](const std::string& page) {
            if (!pages.contains(page)) {
                place.Fail("a gear of child '" + childName + "' names the missing page '" + page +
                           "' of controller '" + controller + "'");
            }
        };
        // A display gear lists its pages under "pages", while the other types map page names to
        // values under "values".
        if (type == GearType::Display) {
            for (const Json& p : Array(gear, "pages", place)) {
                requirePage(p.is_string() ? p.get<std::string>() : "");
            }
            return;
        }
        const Json* values = Member(gear, "values");
        if (values == nullptr) {
            return;
        }
        RequireObject(*values, "gear values", place);
        for (const auto& [page, value] : values->items()) {
            requirePage(page);
            // Runs the conversion GearOf makes later and drops the result, so a value of the wrong
            // shape is refused at load.
            GearValueOf(type, value, place);
        }
    }

    void CheckTransition(const Json& t, const Place& place,
                         const std::set<std::string>& childNames) const {
        RequireObject(t, "a transition", place);
        const std::string tname = Text(t, "name", place);
        Flag(t, "autoPlay", place, false);
        Number(t, "autoPlayTimes", place, 1);
        Number(t, "autoPlayDelay", place, 0);
        const Json* labels = Member(t, "labels");
        if (labels != nullptr) {
            RequireObject(*labels, "transition labels", place);
            for (const auto& [label, time] : labels->items()) {
                // TransitionOf reads these times with a plain get<float>(), which relies on this
                // test.
                if (!time.is_number()) {
                    place.Fail("label '" + label + "' of transition '" + tname + "' needs a time");
                }
            }
        }
        for (const Json& item : Array(t, "items", place)) {
            RequireObject(item, "a transition item", place);
            const std::string target = Text(item, "target", place);
            if (!target.empty() && !childNames.contains(target)) {
                place.Fail("transition '" + tname + "' names the missing target '" + target + "'");
            }
            TransitionItemOf(item, place);
        }
    }

    // ---- reading values ----

    static GearValue GearValueOf(GearType type, const Json& v, const Place& place) {
        GearValue value;
        switch (type) {
            case GearType::XY:
                value.xy = PairOf(v, "a gear position", place);
                break;
            case GearType::Size: {
                const Vec2 size = PairOf(v, "a gear size", place);
                value.size = size;
                break;
            }
            case GearType::Text:
                // A text, or {"text", "textId"}: a row of the game's text table, the text its
                // fallback.
                if (v.is_object()) {
                    value.text = Text(v, "text", place);
                    value.textId = static_cast<int>(Number(v, "textId", place, 0.0f));
                } else if (v.is_string()) {
                    value.text = v.get<std::string>();
                } else {
                    place.Fail("a gear text must be a text");
                }
                break;
            case GearType::Color:
                value.color = ColorOf(v, "a gear colour", place);
                break;
            case GearType::Alpha:
                if (!v.is_number()) {
                    place.Fail("a gear alpha must be a number");
                }
                value.alpha = v.get<float>();
                break;
            case GearType::Display:
                break;
        }
        return value;
    }

    // Serves both the check at load and the build, so an item that passed the first converts the
    // same way in the second. The property is read before "to", because it decides what JSON type
    // "to" must have.
    static TransitionItem TransitionItemOf(const Json& item, const Place& place) {
        TransitionItem t;
        t.time = Number(item, "time", place, 0);
        t.target = Text(item, "target", place);
        t.property = Lookup(kTransitionProperties, Text(item, "property", place, "xy"),
                            "transition property", place);
        t.duration = Number(item, "duration", place, 0);
        t.ease = Lookup(Eases(), Text(item, "ease", place, "OutQuad"), "ease", place);
        if (t.time < 0.0f || t.duration < 0.0f) {
            place.Fail("transition times must not be negative");
        }
        // Accepts one number or a pair: 0.5 becomes {0.5, 0} for a property with a single value
        // such as alpha, while [10, 20] fills both parts.
        const auto number = [&](const char* key) -> std::optional<Vec2> {
            const Json* v = Member(item, key);
            if (v == nullptr) {
                return std::nullopt;
            }
            if (v->is_number()) {
                return Vec2{v->get<float>(), 0};
            }
            return PairOf(*v, "'" + std::string(key) + "'", place);
        };
        switch (t.property) {
            case TransitionProperty::Visible:
                t.visible = Flag(item, "to", place, true);
                break;
            case TransitionProperty::Color:
                t.color = ColorMember(item, "to", place).value_or(Color{});
                break;
            case TransitionProperty::Text:
                t.text = Text(item, "to", place);
                break;
            default:
                // A missing "from" stays empty, which lets play start from the value the target
                // has by then, while a missing "to" becomes a default Vec2.
                t.from = number("from");
                t.to = number("to").value_or(Vec2{});
                break;
        }
        return t;
    }

    // ---- building ----

    static std::shared_ptr<GObject> NewOfType(std::string_view type) {
        // make_shared matters: BuildComponent gets the component's own shared_ptr through
        // weak_from_this, which works only for an object already held by one.
        if (type == "component")
            return std::make_shared<GComponent>();
        if (type == "button")
            return std::make_shared<GButton>();
        if (type == "label")
            return std::make_shared<GLabel>();
        if (type == "list")
            return std::make_shared<GList>();
        if (type == "progressbar")
            return std::make_shared<GProgressBar>();
        if (type == "text")
            return std::make_shared<GTextField>();
        if (type == "richtext")
            return std::make_shared<GRichText>();
        if (type == "image")
            return std::make_shared<GImage>();
        if (type == "graph")
            return std::make_shared<GGraph>();
        if (type == "loader")
            return std::make_shared<GLoader>();
        return nullptr;
    }

    std::shared_ptr<GObject> CreateItem(const std::string& itemName) const {
        const auto it = items.find(itemName);
        if (it == items.end()) {
            return nullptr;
        }
        const Place place{name, itemName};
        // An item that holds itself, directly or through other items or packages, would nest
        // without end.
        const NestingGuard nesting(place);
        auto object = NewOfType(Text(it->second, "type", place));
        if (!object) {
            return nullptr;
        }
        ApplyProperties(*object, it->second, place);
        if (GComponent* com = object->asCom()) {
            BuildComponent(*com, it->second, place);
        }
        return object;
    }

    // Builds an inline child from its own definition, or makes an object from the source item and
    // then lays the child's properties over it. If the item has width 100 and the child gives just
    // an x, the object keeps the width 100 and takes the child's x.
    std::shared_ptr<GObject> CreateChild(const Json& child, const Place& place) const {
        const std::string src = Text(child, "src", place);
        if (src.empty()) {
            auto object = NewOfType(Text(child, "type", place));
            ApplyProperties(*object, child, place);
            if (GComponent* com = object->asCom()) {
                BuildComponent(*com, child, place);
            }
            return object;
        }
        // A URL goes through the registry, even when it names this same package, and CreateObject
        // turns faults into a log line and null. A plain name stays in this package, and its
        // faults travel up to the nearest CreateObject or BuildInto.
        auto object =
            src.starts_with(kUrlPrefix) ? UIPackage::CreateObjectFromURL(src) : CreateItem(src);
        if (object) {
            ApplyProperties(*object, child, place);
        }
        return object;
    }

    static void ApplyProperties(GObject& o, const Json& def, const Place& place) {
        if (const Json* n = Member(def, "name")) {
            o.SetName(n->get<std::string>());
        }
        // The fallback is the object's current value, so an absent key leaves that property alone;
        // this is what lets CreateChild apply a second definition over the item's.
        o.SetXY(Number(def, "x", place, o.x()), Number(def, "y", place, o.y()));
        o.SetSize(Number(def, "width", place, o.width()), Number(def, "height", place, o.height()));
        if (const auto scale = Pair(def, "scale", place)) {
            o.SetScale(scale->x, scale->y);
        }
        if (const auto pivot = Pair(def, "pivot", place)) {
            o.SetPivot(pivot->x, pivot->y);
        }
        o.SetRotation(Number(def, "rotation", place, o.rotation()));
        o.SetAlpha(Number(def, "alpha", place, o.alpha()));
        o.SetVisible(Flag(def, "visible", place, o.visible()));
        o.SetTouchable(Flag(def, "touchable", place, o.touchable()));
        o.SetGrayed(Flag(def, "grayed", place, o.grayed()));
        o.SetTextId(static_cast<int>(Number(def, "textId", place, static_cast<float>(o.textId()))));
        if (const auto color = ColorMember(def, "color", place)) {
            o.SetColor(*color);
        }
        // Must run after SetSize and SetColor, because ApplyGraph draws with the object's current
        // width, height and colour.
        if (GTextField* text = o.asTextField()) {
            ApplyText(*text, def, place);
        } else if (GGraph* graph = o.asGraph()) {
            ApplyGraph(*graph, def, place);
        } else if (GImage* image = o.asImage()) {
            image->SetUrl(Text(def, "url", place, image->url()));
        } else if (GLoader* loader = o.asLoader()) {
            loader->SetUrl(Text(def, "url", place, loader->url()));
        }
        if (GComponent* com = o.asCom()) {
            com->SetOpaque(Flag(def, "opaque", place, com->opaque()));
        }
        if (GLabel* label = o.asLabel()) {
            // Tested with contains because Text could not tell a missing title from an empty one,
            // and a missing one must not clear the title already there.
            if (def.contains("title")) {
                label->SetTitle(Text(def, "title", place));
            }
            if (def.contains("icon")) {
                label->SetIcon(Text(def, "icon", place));
            }
        }
    }

    static void ApplyText(GTextField& t, const Json& def, const Place& place) {
        t.SetText(Text(def, "text", place, t.text()));
        t.SetFont(Text(def, "font", place, t.font()));
        // Uses Integer so that a size past the int range throws instead of reaching an undefined
        // cast.
        t.SetFontSize(Integer(def, "fontSize", place, t.fontSize()));
        const std::string align = Text(def, "align", place, "left");
        t.SetAlign(align == "center"  ? AlignType::Center
                   : align == "right" ? AlignType::Right
                                      : AlignType::Left);
        const std::string valign = Text(def, "valign", place, "top");
        t.SetVerticalAlign(valign == "middle"   ? VertAlignType::Middle
                           : valign == "bottom" ? VertAlignType::Bottom
                                                : VertAlignType::Top);
        t.SetOutline(Number(def, "outline", place, t.outline()));
        if (const auto color = ColorMember(def, "outlineColor", place)) {
            t.SetOutlineColor(*color);
        }
    }

    // Draws for "rect" and "ellipse"; any other shape, or none, leaves the graph as it is. An
    // ellipse takes no line, so lineSize and lineColor count for a rect alone.
    static void ApplyGraph(GGraph& g, const Json& def, const Place& place) {
        const std::string shape = Text(def, "shape", place, "empty");
        const Color fill = ColorMember(def, "color", place).value_or(g.color());
        if (shape == "rect") {
            g.DrawRect(g.width(), g.height(), Number(def, "lineSize", place, 0),
                       ColorMember(def, "lineColor", place).value_or(Color{}), fill);
        } else if (shape == "ellipse") {
            g.DrawEllipse(g.width(), g.height(), fill);
        }
    }

    // The order matters. Controllers come first because gears ask for their handles; children come
    // next, then relations and gears, then transitions and the settings of the component's kind.
    // The controllers are applied last, when the gears exist.
    void BuildComponent(GComponent& com, const Json& def, const Place& place) const {
        BuildControllers(com, def, place);
        std::vector<std::pair<std::shared_ptr<GObject>, const Json*>> built;
        for (const Json& child : Array(def, "children", place)) {
            auto object = CreateChild(child, place);
            // Null can come from a source in another package that is not loaded, lacks the item or
            // could not build it. The child is logged and left out, and the rest of the component
            // is still built.
            if (!object) {
                engine::Log::Error("UI package '" + name + "', item '" + place.item +
                                   "': cannot create child '" + Text(child, "name", place) + "'");
                continue;
            }
            com.AddChild(object);
            // Keeps each object beside its definition: after a skipped child the positions in
            // "children" and in the component no longer match. The pointers go into `def`, which
            // does not change during the build.
            built.emplace_back(std::move(object), &child);
        }
        // lock() gives null if no shared_ptr owns the component yet, for example inside its
        // constructor, so BuildInto needs a target that is already shared; the relations below are
        // tied to this pointer.
        const auto self = com.weak_from_this().lock();
        for (const auto& [object, child] : built) {
            for (const Json& r : Array(*child, "relations", place)) {
                object->AddRelation(self,
                                    Lookup(kRelations, r.get<std::string>(), "relation", place));
            }
            for (const Json& gear : Array(*child, "gears", place)) {
                object->AddGear(GearOf(com, *object, gear, place));
            }
        }
        for (const Json& t : Array(def, "transitions", place)) {
            com.AddTransition(TransitionOf(com, t, place));
        }
        ApplyKind(com, def, place);
        // The start pages were selected in BuildControllers, before the children and gears of this
        // definition were added, so each controller is applied here to reach them.
        for (const auto& controller : com.controllers()) {
            com.ApplyController(*controller);
        }
    }

    static void BuildControllers(GComponent& com, const Json& def, const Place& place) {
        for (const Json& c : Array(def, "controllers", place)) {
            std::vector<std::string> pages;
            for (const Json& p : Array(c, "pages", place)) {
                pages.push_back(p.get<std::string>());
            }
            auto controller = std::make_shared<Controller>(Text(c, "name", place), pages);
            com.AddController(controller);
            const std::string selected = Text(c, "selected", place);
            if (!selected.empty()) {
                controller->SetSelectedPage(selected);
            }
        }
        // Comes after the declared controllers, so a package's own "button" controller is kept.
        // ControllerPages repeats these four names for the gear checks.
        if (com.asButton() != nullptr && com.GetController("button") == nullptr) {
            com.AddController(std::make_shared<Controller>(
                "button", std::vector<std::string>{"up", "down", "over", "selectedOver"}));
        }
    }

    // Runs after the child's properties are applied, since it records them as the gear's default.
    // For a child made from a source these are the item's values with the child's own laid over
    // them.
    static Gear GearOf(const GComponent& com, const GObject& o, const Json& def,
                       const Place& place) {
        const GearType type = Lookup(kGearTypes, Text(def, "type", place), "gear type", place);
        Gear gear(type, com.GetControllerHandle(Text(def, "controller", place)));
        GearValue original;
        original.xy = o.xy();
        original.size = o.size();
        original.text = o.text();
        original.textId = o.textId();
        original.color = o.color();
        original.alpha = o.alpha();
        gear.SetDefault(original);
        if (type == GearType::Display) {
            std::set<std::string> pages;
            for (const Json& p : Array(def, "pages", place)) {
                pages.insert(p.get<std::string>());
            }
            gear.SetDisplayPages(std::move(pages));
        } else if (const Json* values = Member(def, "values")) {
            for (const auto& [page, value] : values->items()) {
                gear.SetValue(page, GearValueOf(type, value, place));
            }
        }
        return gear;
    }

    // Ownership passes to the component through AddTransition. The Transition keeps a plain
    // reference to `com`, so it must not outlive it.
    static std::unique_ptr<Transition> TransitionOf(GComponent& com, const Json& def,
                                                    const Place& place) {
        auto t = std::make_unique<Transition>(com, Text(def, "name", place));
        for (const Json& item : Array(def, "items", place)) {
            t->AddItem(TransitionItemOf(item, place));
        }
        if (const Json* labels = Member(def, "labels")) {
            for (const auto& [label, time] : labels->items()) {
                t->AddLabel(label, time.get<float>());
            }
        }
        t->SetAutoPlay(Flag(def, "autoPlay", place, false), Integer(def, "autoPlayTimes", place, 1),
                       Number(def, "autoPlayDelay", place, 0));
        return t;
    }

    // Settings for the special component kinds, applied once children and controllers are in
    // place. Title and icon are set again here although ApplyProperties has set them, as that call
    // ran before the children were added. For a progress bar CaptureBarWidth is called before the
    // range and the value are set.
    static void ApplyKind(GComponent& com, const Json& def, const Place& place) {
        if (GButton* button = com.asButton()) {
            button->SetMode(Text(def, "mode", place) == "check" ? ButtonMode::Check
                                                                : ButtonMode::Common);
            button->SetSound(Text(def, "sound", place, button->sound()));
            button->SetSoundVolumeScale(
                Number(def, "soundVolume", place, button->soundVolumeScale()));
            button->SetSelected(Flag(def, "selected", place, button->selected()));
        }
        if (GLabel* label = com.asLabel()) {
            if (def.contains("title")) {
                label->SetTitle(Text(def, "title", place));
            }
            if (def.contains("icon")) {
                label->SetIcon(Text(def, "icon", place));
            }
        }
        if (GProgressBar* bar = com.asProgress()) {
            bar->CaptureBarWidth();
            bar->SetMin(Number(def, "min", place, 0));
            bar->SetMax(Number(def, "max", place, 100));
            bar->SetValue(Number(def, "value", place, 0));
        }
        if (GList* list = com.asList()) {
            list->SetDefaultItem(Text(def, "defaultItem", place, list->defaultItem()));
            list->SetLineGap(Number(def, "lineGap", place, list->lineGap()));
        }
    }
};

namespace {

// Maps a package's own name to the package and shares ownership of it. The function-local static
// is built at first use, whatever order the files are initialised in; the ordered map makes
// LoadedPackageNames return sorted names.
std::map<std::string, std::shared_ptr<UIPackage>, std::less<>>& registry() {
    static std::map<std::string, std::shared_ptr<UIPackage>, std::less<>> packages;
    return packages;
}

/// The last package read for each name, with the text it was read from. A pop-up's package is
/// removed when it closes and added again at its next opening: the same text is not read twice.
struct ReadPackage {
    std::string text;
    std::shared_ptr<UIPackage> package;
};

// This share keeps a package alive after RemovePackage, and RemoveAllPackages does not touch it.
// An entry is replaced just when another text is read for its name.
std::map<std::string, ReadPackage, std::less<>>& readPackages() {
    static std::map<std::string, ReadPackage, std::less<>> read;
    return read;
}

/// Splits "ui://Pkg/Item"; nothing when the URL has another form.
std::optional<std::pair<std::string_view, std::string_view>> SplitURL(std::string_view url) {
    if (!url.starts_with(kUrlPrefix)) {
        return std::nullopt;
    }
    url.remove_prefix(5);
    const auto slash = url.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == url.size()) {
        return std::nullopt;
    }
    return std::pair{url.substr(0, slash), url.substr(slash + 1)};
}

}  // namespace

UIPackage::UIPackage(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
UIPackage::~UIPackage() = default;

// Reads and checks a package without adding it to the registry. On failure it returns null with
// the reason in `error`; on success `error` is cleared. `impl` is made outside the try so that the
// JSON handler can still name the package.
std::shared_ptr<UIPackage> UIPackage::LoadFromText(std::string_view text, std::string& error) {
    auto impl = std::make_unique<Impl>();
    try {
        const Json root = engine::ParseJson(text);
        // The contains test has to come before the lookups: operator[] on a const JSON object
        // requires the key to exist.
        if (!root.is_object() || !root.contains("name") || !root["name"].is_string() ||
            root["name"].get<std::string>().empty()) {
            error = "UI package: the file must be an object with a \"name\"";
            return nullptr;
        }
        impl->name = root["name"].get<std::string>();
        // A named variable because Place keeps a reference; at this stage there is no item to
        // name.
        const std::string none;
        const Place place{impl->name, none};
        for (const Json& item : Array(root, "items", place)) {
            RequireObject(item, "an item", place);
            const std::string itemName = Text(item, "name", place);
            // Stores a copy of the item, so nothing points into `root` once it is gone.
            if (itemName.empty() || !impl->items.emplace(itemName, item).second) {
                place.Fail("item name '" + itemName + "' is empty or used twice");
            }
        }
        // A second loop, since a child may name an item that stands later in the file and
        // CheckSource must find it.
        for (const auto& [itemName, def] : impl->items) {
            impl->CheckItem(itemName, def);
        }
    } catch (const PackageFault& fault) {
        error = fault.what();
        return nullptr;
    } catch (const engine::JsonTooDeep& tooDeep) {
        error = std::string("UI package: ") + tooDeep.what();
        return nullptr;
    } catch (const Json::exception& e) {
        error = "UI package '" + impl->name + "': " + e.what();
        return nullptr;
    }
    error.clear();
    return std::shared_ptr<UIPackage>(new UIPackage(std::move(impl)));
}

// Looks in the registry first, then loads the text, and parses it only if it differs from the last
// text read under this name. A changed text is therefore noticed once the package has been removed
// and is added again.
UIPackage* UIPackage::AddPackage(std::string_view name) {
    if (UIPackage* loaded = GetByName(name)) {
        return loaded;
    }
    const auto text = engine::Resources::LoadText("FGUI/" + std::string(name));
    if (!text) {
        engine::Log::Error("UI package '" + std::string(name) + "' not found");
        return nullptr;
    }
    const auto read = readPackages().find(name);
    if (read != readPackages().end() && read->second.text == *text) {
        return AddPackage(read->second.package);
    }
    std::string error;
    auto package = LoadFromText(*text, error);
    if (!package) {
        engine::Log::Error("UI package '" + std::string(name) + "' refused: " + error);
        return nullptr;
    }
    // The registry uses the package's own name as its key. Were it to differ, GetByName(name)
    // would keep missing the package and each call would load the text again.
    if (package->name() != name) {
        engine::Log::Error("UI package '" + std::string(name) + "' refused: the file is named '" +
                           package->name() + "'");
        return nullptr;
    }
    readPackages().insert_or_assign(std::string(name), ReadPackage{*text, package});
    return AddPackage(std::move(package));
}

// Adds or replaces the package of that name and lets the registry share it. A replaced package
// goes once no one else holds it, so pointers to it from GetByName may then dangle. The raw
// pointer is taken before the move empties `package`.
UIPackage* UIPackage::AddPackage(std::shared_ptr<UIPackage> package) {
    if (!package) {
        return nullptr;
    }
    UIPackage* raw = package.get();
    // std::move only casts here; the pointer moves inside insert_or_assign, so package->name() can
    // be evaluated beside it in either order.
    registry().insert_or_assign(package->name(), std::move(package));
    return raw;
}

// An unknown name is ignored. Afterwards CreateObject no longer finds the package's items, also
// when an item of another package names them by URL.
void UIPackage::RemovePackage(std::string_view name) {
    const auto it = registry().find(name);
    if (it != registry().end()) {
        registry().erase(it);
    }
}

void UIPackage::RemoveAllPackages() {
    registry().clear();
}

UIPackage* UIPackage::GetByName(std::string_view name) {
    const auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second.get();
}

std::vector<std::string> UIPackage::LoadedPackageNames() {
    std::vector<std::string> names;
    for (const auto& [name, package] : registry()) {
        names.push_back(name);
    }
    return names;
}

// Build faults stop here: what CreateItem throws as a std::exception is logged and becomes null.
// CreateChild comes back through this method for URLs, so a fault in another package costs the
// parent just that child.
std::shared_ptr<GObject> UIPackage::CreateObject(std::string_view package, std::string_view item) {
    const UIPackage* pkg = GetByName(package);
    if (pkg == nullptr || !pkg->HasItem(item)) {
        engine::Log::Error("UI item 'ui://" + std::string(package) + "/" + std::string(item) +
                           "' not found");
        return nullptr;
    }
    try {
        return pkg->impl_->CreateItem(std::string(item));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("UI item could not be built: ") + e.what());
        return nullptr;
    }
}

std::shared_ptr<GObject> UIPackage::CreateObjectFromURL(std::string_view url) {
    const auto parts = SplitURL(url);
    if (!parts) {
        engine::Log::Error("Bad UI item URL '" + std::string(url) + "'");
        return nullptr;
    }
    return CreateObject(parts->first, parts->second);
}

bool UIPackage::IsComponentURL(std::string_view url) {
    return SplitURL(url).has_value();
}

// Does CreateItem's two steps on a component the caller already has. It catches the same
// exceptions as CreateObject; what was applied before a throw stays on the target, and the caller
// learns of the failure through false.
bool UIPackage::BuildInto(GComponent& target, std::string_view package, std::string_view item) {
    const UIPackage* pkg = GetByName(package);
    const std::string itemName(item);
    if (pkg == nullptr || !pkg->HasItem(item)) {
        engine::Log::Error("UI item 'ui://" + std::string(package) + "/" + itemName +
                           "' not found");
        return false;
    }
    // Needs no test against end(), because HasItem has just found the item; the definition stays
    // owned by the package.
    const Json& def = pkg->impl_->items.find(itemName)->second;
    const Place place{pkg->impl_->name, itemName};
    try {
        if (!IsComponentType(Text(def, "type", place))) {
            place.Fail("not a component");
        }
        Impl::ApplyProperties(target, def, place);
        pkg->impl_->BuildComponent(target, def, place);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("UI item could not be built: ") + e.what());
        return false;
    }
    return true;
}

const std::string& UIPackage::name() const {
    return impl_->name;
}

bool UIPackage::HasItem(std::string_view item) const {
    return impl_->items.contains(item);
}

// The names come in the map's sorted order, not in that of the package text.
std::vector<std::string> UIPackage::itemNames() const {
    std::vector<std::string> names;
    for (const auto& [name, def] : impl_->items) {
        names.push_back(name);
    }
    return names;
}

}  // namespace gui
