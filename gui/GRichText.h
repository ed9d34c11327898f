#pragma once

#include "gui/GTextField.h"

namespace gui {

/// A text field whose text may carry simple markup ([color=#ff0000]...[/color]); the renderer
/// interprets it.
class GRichText : public GTextField {};

}  // namespace gui
