#pragma once
// The main window's menu tree and toolbar as data: names, captions with their access
// keys, shortcuts and the state each item is created in. The window builds its menus
// and buttons from these tables; the command-state logic resets to them.
#include <QString>

#include "workspace/form2.h"

#include <vector>

namespace vkt {

struct MenuItemDef {
  const char* name;        // item name ("openFile"); separators have their own names too
  const char* caption;     // UTF-8; '&' marks the access key; empty for a separator
  const char* parent;      // name of the menu it belongs to; nullptr = on the menu bar
  bool enabled = true;     // created enabled
  bool visible = true;     // created visible
  const char* shortcut = nullptr;  // "F5", "Ctrl+X"
  bool separator = false;
};

struct ToolButtonDef {
  int index;            // 1 .. 14
  const char* key;      // "q1" .. "q14"
  const char* tooltip;  // design tooltip
  const char* picture;  // image key "r1" .. "r14"
  const char* command;  // the menu command whose procedure the button runs
};

// Every menu entry in menu-bar order, each menu's items following it.
const std::vector<MenuItemDef>& menuItems();
// The fourteen toolbar buttons in index order.
const std::vector<ToolButtonDef>& toolButtons();

}  // namespace vkt
