/*
 * Copies the sorting values once, at Start, from the direct parent's renderer to this object's
 * own, so later changes on the parent are not followed.
 */
#include "ui/SortRender.h"

#include "engine/Log.h"
#include "engine/Renderer.h"

namespace Vyx {

void SortRender::Start() {
    engine::Renderer* own = GetComponent<engine::Renderer>();
    engine::Transform* parent = transform().parent();
    engine::Renderer* parentRenderer =
        parent != nullptr ? parent->gameObject().GetComponent<engine::Renderer>() : nullptr;
    // An object without a parent ends here too, since parentRenderer is then null.
    if (own == nullptr || parentRenderer == nullptr) {
        engine::Log::Warning("SortRender: needs a renderer under a parent with a renderer");
        return;
    }
    own->SetSortingLayerID(parentRenderer->sortingLayerID());
    own->SetSortingOrder(parentRenderer->sortingOrder());
}

}  // namespace Vyx
