#pragma once

class ControlModel;

// The enabling and visibility of the controls in the window's named states.
namespace states {

// A window without a magazine, as it starts.
void ApplyStart(ControlModel &controls);

// A magazine without content, the first half of New.
void ApplyWithoutContent(ControlModel &controls);

// The editing controls enabled, the second half of New.
void ApplyEditingEnabled(ControlModel &controls);

// After a project was opened: as after New, plus the back cover, next page and, when the
// project has a cover of its own, replacing it.
void ApplyOpened(ControlModel &controls, bool hasCover);

} // namespace states
