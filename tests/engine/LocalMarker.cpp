#include "tests/engine/LocalMarker.h"

namespace enginetest {
namespace {

// Same name and namespace as the test's own marker, but another class.
class Marker final : public engine::Component {};

}  // namespace

engine::Component& AddOtherUnitsMarker(engine::GameObject& object) {
    return object.AddComponent<Marker>();
}

}  // namespace enginetest
