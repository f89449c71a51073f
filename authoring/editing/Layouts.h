#pragma once

#include <string>

class ControlModel;
struct EditingContext;

// Control arrangements shared by several operations.
namespace layouts {

// The page view: "MyFlash" only, page box, toolbar and page buttons shown, the file
// buttons ("saved" … "open") enabled, the pre button back to its normal images.
void ShowEditingLayout(ControlModel &controls);

// The page box shows this text ("" empties it).
void SetPageBox(ControlModel &controls, const std::string &text);
void SetPageBox(ControlModel &controls, int number);

// Previous-page controls enabled exactly when currentPage > 1, next-page controls exactly
// when currentPage < pageCount.
void SetPageButtonsByPosition(ControlModel &controls, int currentPage, int pageCount);

// The text button, the side panel's "插入文字" and edit-menu item 32782 together.
void SetTextInsertion(ControlModel &controls, bool enabled);

// The side panel offers "插入文字" (inner page shown, mode 2) or "插入背景" (mode 1).
void SetPanelMode(ControlModel &controls, int mode);

// Shows inner page k: copies its file over the preview picture or movie, reloads the
// matching preview movie, and sets viewMode 0, currentPage k, the page box, the side panel
// and the page buttons.
void ShowInnerPage(EditingContext &context, int k);

} // namespace layouts
