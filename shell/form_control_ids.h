#pragma once
// The typed identifiers of the window's controls, one constant per row of the
// table in form_controls.inc under the control's own name: ctl::ButtonSIMExec,
// ctl::EditTxName, ... A name that is not in the table does not compile.
#include <cstdint>
#include <ostream>

#include "platform/controls.h"

namespace dorx::ctl {

enum Index : uint16_t {
#define DORX_CONTROL(name, ...) k##name,
#include "shell/form_controls.inc"
#undef DORX_CONTROL
  kCount
};

// The window, as the container of its top-level controls.
inline constexpr ControlId Window = kWindow;

#define DORX_CONTROL(name, ...) inline constexpr ControlId name{k##name};
#include "shell/form_controls.inc"
#undef DORX_CONTROL

// The names of the table's rows, by index.
inline constexpr const char* kNames[] = {
#define DORX_CONTROL(name, ...) #name,
#include "shell/form_controls.inc"
#undef DORX_CONTROL
};

}  // namespace dorx::ctl

namespace dorx {

// A control of the window by its name (in test messages and diagnostics).
inline std::ostream& operator<<(std::ostream& out, ControlId id) {
  if (id.index < ctl::kCount) return out << ctl::kNames[id.index];
  return out << "control " << id.index;
}

}  // namespace dorx
