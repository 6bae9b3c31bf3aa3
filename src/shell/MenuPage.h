#pragma once
// The parts every settings page and career screen shares: it is deleted by
// the screen stack once closed and stands on the title backdrop, its title
// in the large font at the top, its back button in the bottom-left corner.

#include "text/StringId.h"

#include <cstdint>
#include <string>

class Context;
class ContextMenu;
class FontQuad;
class MenuItemBackButton;

namespace MenuPage {

constexpr int32_t kBackButtonWidth = 160;

// Deleted when closed, the title backdrop behind it.
void prepare(ContextMenu& page);
// The title at (0, edgeY), white, centred both ways.
void addTitle(ContextMenu& page, StringId title);
// The back button at (80 - edgeX, -edgeY), 160 wide.
MenuItemBackButton* addBackButton(ContextMenu& page, StringId caption = STR_BACK);
// A new screen on top of the stack the page stands on, shown from the next frame.
void open(ContextMenu& page, Context* screen);
FontQuad* font(const char16_t* name);
// The language's text of a slot, as a string.
std::u16string text(StringId id);

}  // namespace MenuPage
