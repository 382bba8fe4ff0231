/*
 * Forwards each tray-icon call unchanged to modTrayIcon, which holds the icon slots; this class
 * keeps no state of its own.
 */
#include "common/clsTrayIcon.h"

#include "common/modTrayIcon.h"

void clsTrayIcon::InitTrayIcon(std::int16_t nIndex, QWidget* picNotify, const QString& cToolTip, QWidget* picIcon) const
{
    modTrayIcon::InitTrayIcon(nIndex, picNotify, cToolTip, picIcon);
}

void clsTrayIcon::KillTrayIcon(std::int16_t nIndex) const { modTrayIcon::KillTrayIcon(nIndex); }

void clsTrayIcon::ModifyTrayIconToolTip(std::int16_t nIndex, const QString& cToolTip) const
{
    modTrayIcon::ModifyTrayIconToolTip(nIndex, cToolTip);
}

clsTrayIcon::Flag clsTrayIcon::IsTrayIconVisible() const { return modTrayIcon::IsTrayIconVisible(); }
