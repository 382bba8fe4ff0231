#pragma once

#include "platform/core/Flags.h"

#include <QMainWindow>

#include <cstdint>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QSlider;
class QTabBar;
class QTimer;
class QToolBar;

namespace platform {
class ImageList;
class PanelStatusBar;
}

// The main window: the child windows' area under the menu bar, the main toolbar, the player's
// control bar and the window bar, with the status bar below. Its controls carry their names
// as object names, so that every part of the program finds them by name.
class frmMDIMain : public QMainWindow {
public:
    explicit frmMDIMain(QWidget* parent = nullptr);

    // Restores the window's place, sets its caption, readies the timers and the bars.
    void MDIForm_Load();
    // Hides the minimised window while a tray icon can bring it back and the settings ask so.
    void MDIForm_Resize();
    // Shuts the program down: timers, tray icons, every other window, this window's place,
    // the catalogue, in that order.
    void MDIForm_Unload();
    // The user chose a window-bar tab: its window comes to the front, restored when minimised.
    void tabMDIChild_Click();
    // Button n runs command n, the toolbar disabled until the command has ended.
    void tlbToolBar_ButtonClick(QAction* Button);
    // True from the start of the window's unload: the program is ending.
    bool IsUnloaded() const { return unloaded_; }

    QMdiArea* mdiArea;
    // The menus (their items are found by name); the tray icons' menu is hidden on the menu bar
    // once the window has loaded.
    QMenu* mnuFile;
    QMenu* mnuFileNew;
    QAction* mnuFileExit;
    QMenu* mnuEdit;
    QMenu* mnuTreeView;
    QMenu* mnuAction;
    QMenu* mnuZephlo;
    QMenu* mnuFavourites;
    QMenu* mnuTools;
    QMenu* mnuWindow;
    QMenu* mnuAbout;
    QMenu* mnuTrayIcon;
    QToolBar* tlbToolBar;
    QToolBar* tlbControlBar;
    QWidget* picControlBar;
    QToolBar* tlbZephlo;
    QSlider* sliZephlo;
    platform::PanelStatusBar* sbrTrackTime;
    // The player toolbar's pictures.
    platform::ImageList* ilsControlBar;
    QToolBar* tlbWindowBar;
    QTabBar* tabMDIChild;
    platform::PanelStatusBar* sbrStatusBar;
    QTimer* tmrTimer;
    QTimer* tmrVolume;
    // The receivers of the five tray icons, never seen: picTrayIcon holds the other four. They
    // sit in a window apart from this one, so that they still hear their icons while a busy
    // program has its windows disabled.
    QLabel* picTrayIcon;
    QLabel* picPlayPause;
    QLabel* picStop;
    QLabel* picPrevious;
    QLabel* picNext;
    // True while a key or mouse button holds the position slider.
    platform::Flag bSliderMoving = platform::kFalse;
    // The volume button held: 0 none, 7 down, 8 up.
    std::int16_t nVolumeMode = 0;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildControlBar();
    void buildWindowBar();
    void buildStatusBar();
    void buildTrayReceivers();

    bool unloaded_ = false;
    // No form: a helper window without a name.
    std::unique_ptr<QWidget> trayReceivers_;
};
