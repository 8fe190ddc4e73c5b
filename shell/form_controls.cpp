#include "shell/form_controls.h"

namespace dorx {
namespace {

constexpr ControlDeclaration kFormControls[] = {
#define DORX_CONTROL(name, kind, parent, caption, dock, left, top, width, height) \
  {ctl::name, #name, ControlKind::k##kind, ctl::parent, caption, {Dock::k##dock, left, top, width, height}},
#include "shell/form_controls.inc"
#undef DORX_CONTROL
};

constexpr struct {
  ControlId control;
  ImageId image;
} kImageControls[] = {
    {ctl::ImageMAP, ImageId::ImageMAP},   {ctl::ImageFIN, ImageId::ImageFIN},   {ctl::ImageSIM, ImageId::ImageSIM},
    {ctl::ImageCSR, ImageId::ImageCSR},   {ctl::ImageSIM1, ImageId::ImageSIM1}, {ctl::ImageMIX, ImageId::ImageMIX},
    {ctl::ImageSIM2, ImageId::ImageSIM2}, {ctl::ImageSIM3, ImageId::ImageSIM3}, {ctl::ImageNOT, ImageId::ImageNOT},
    {ctl::ImageSEC, ImageId::ImageSEC},   {ctl::ImageTIT, ImageId::ImageTIT},
};

constexpr ControlId kCheckedAtStart[] = {ctl::RadioButtonDORX, ctl::RadioButtonMAPX, ctl::RadioButtonFineNon,
                                         ctl::RadioButtonSecNon};

}  // namespace

void DeclareFormControls(Controls& controls) {
  for (const ControlDeclaration& c : kFormControls) controls.Declare(c);
  // Before any handler exists, so that nothing runs.
  for (ControlId id : kCheckedAtStart) controls.SetChecked(id, true);
  controls.SetVisible(ctl::simScrollBoxSEC, false);
  controls.SetText(ctl::simPageControl, "TabSheetSIM");
}

std::optional<ImageId> ImageOfControl(ControlId control) {
  for (const auto& entry : kImageControls)
    if (entry.control == control) return entry.image;
  return std::nullopt;
}

}  // namespace dorx
