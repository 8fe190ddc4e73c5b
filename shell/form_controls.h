#pragma once
// The controls of the main window as its design lays them out: names,
// captions (leading blanks included), containers, placement and the states
// they start in.
#include <optional>

#include "platform/controls.h"
#include "render/pictures.h"
#include "shell/form_control_ids.h"

namespace dorx {

// Declares every control of the window with its caption, container and
// placement; the four radio buttons " 描画１", " 地形なし", " 描画なし" and
// " 断面なし" start checked and the section view starts hidden. Declares no
// handlers.
void DeclareFormControls(Controls& controls);

// The picture of an image control (ctl::ImageCSR -> ImageId::ImageCSR);
// nothing for the other controls.
std::optional<ImageId> ImageOfControl(ControlId control);

}  // namespace dorx
