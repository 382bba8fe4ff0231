#pragma once

#include <QString>

class QAction;
class QWidget;
class frmMDIMain;

// The main window's menus: every menu and item with its name, its caption ("&" before the
// access key), its shortcut key and whether it shows. A submenu's name is on its menu and on
// the entry that opens it; items of one name make a control array, each with its index.
namespace MainMenuTree {

// Builds the menu bar of frm, the tray icons' menu included, and sets frm's menu members.
void Build(frmMDIMain& frm);

// The item or submenu entry of frm named cName (and of index nIndex when it is an element of a
// control array); nullptr when there is none.
QAction* Item(const QWidget& frm, const QString& cName, int nIndex = -1);

} // namespace MainMenuTree
