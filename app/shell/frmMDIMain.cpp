#include "app/shell/frmMDIMain.h"

#include "app/library/modMP3Refresh.h"
#include "app/shell/ControlBar.h"
#include "app/shell/HandlerGuard.h"
#include "app/shell/MainMenuHandlers.h"
#include "app/shell/MainMenuTree.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/TrayReceiver.h"
#include "app/shell/modMain.h"
#include "app/shell/modOptions.h"
#include "app/shell/modWindowBar.h"
#include "common/clsApp.h"
#include "common/clsFormGeneral.h"
#include "common/clsFormProfile.h"
#include "common/clsForms.h"
#include "common/clsMouse.h"
#include "common/clsObject.h"
#include "common/clsString.h"
#include "common/clsTrayIcon.h"
#include "ledra/clsLedraAdmin.h"
#include "platform/core/LeadingNumber.h"
#include "platform/core/Limits.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/PanelStatusBar.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMenu>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::twipsToPixels;

namespace {

const QString kSource = u"Jubilox"_s;
const QString kProfile = u"MDIMain"_s;
constexpr std::int16_t kTitleString = 20;
constexpr int kStatusTimerMs = 1000;
constexpr int kVolumeTimerMs = 50;
constexpr std::int16_t kTrayIconCount = 5;

// The control bar's box and its three controls side by side, in twips; the player's part fills them.
constexpr int kControlBarHeight = 360;
constexpr int kPlayerToolBarWidth = 2700;
constexpr int kSliderWidth = 1800;
constexpr int kTrackTimeWidth = 1800;
constexpr int kControlGap = 60;
constexpr int kControlTop = 30;
constexpr int kTabLeft = 30;

QToolBar* strip(const QString& name, QWidget* parent)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    // The bars show and hide by the settings alone.
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->toggleViewAction()->setEnabled(false);
    return bar;
}

QWidget* spring(QWidget* parent)
{
    auto* spacer = new QWidget(parent);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return spacer;
}

QTimer* timer(const QString& name, QObject* parent)
{
    auto* made = new QTimer(parent);
    made->setObjectName(name);
    return made;
}

} // namespace

frmMDIMain::frmMDIMain(QWidget* parent)
    : QMainWindow(parent), mdiArea(new QMdiArea(this)), tlbToolBar(strip(u"tlbToolBar"_s, this)),
      tlbControlBar(strip(u"tlbControlBar"_s, this)), tlbWindowBar(strip(u"tlbWindowBar"_s, this)),
      tmrTimer(timer(u"tmrTimer"_s, this)), tmrVolume(timer(u"tmrVolume"_s, this))
{
    setObjectName(u"frmMDIMain"_s);
    // The window goes with its unload; the program ends with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setContextMenuPolicy(Qt::NoContextMenu);
    setCentralWidget(mdiArea);
    buildMenus();
    addToolBar(Qt::TopToolBarArea, tlbToolBar);
    // The buttons are made anew whenever the toolbar is built; the bar reports the one clicked.
    connect(tlbToolBar, &QToolBar::actionTriggered, this, &frmMDIMain::tlbToolBar_ButtonClick);
    addToolBarBreak();
    addToolBar(Qt::TopToolBarArea, tlbControlBar);
    addToolBarBreak();
    addToolBar(Qt::TopToolBarArea, tlbWindowBar);
    buildControlBar();
    buildWindowBar();
    buildStatusBar();
    buildTrayReceivers();
    // The tray shows the program by this icon.
    setWindowIcon(style()->standardIcon(QStyle::SP_DriveCDIcon));
}

void frmMDIMain::buildMenus()
{
    MainMenuTree::Build(*this);
    MainMenuHandlers::Connect(*this);
}

void frmMDIMain::buildControlBar()
{
    picControlBar = new QWidget(tlbControlBar);
    picControlBar->setObjectName(u"picControlBar"_s);
    tlbZephlo = strip(u"tlbZephlo"_s, picControlBar);
    sliZephlo = new QSlider(Qt::Horizontal, picControlBar);
    sliZephlo->setObjectName(u"sliZephlo"_s);
    sbrTrackTime = new platform::PanelStatusBar(picControlBar);
    sbrTrackTime->setObjectName(u"sbrTrackTime"_s);
    sbrTrackTime->addPanel(u"Time"_s)->setToolTip(u"Current track position"_s);
    sbrTrackTime->addPanel(u"Total"_s)->setToolTip(u"Current track length"_s);
    ilsControlBar = new platform::ImageList(this);
    ilsControlBar->setObjectName(u"ilsControlBar"_s);
    ControlBar::Connect(*this);
    // The player toolbar is as wide as its buttons need in the desktop's style, so that none
    // hides behind an extension button; the slider and the time display follow it.
    const int toolBarWidth = std::max(twipsToPixels(kPlayerToolBarWidth), tlbZephlo->sizeHint().width());
    const int height = twipsToPixels(kControlBarHeight);
    const int gap = twipsToPixels(kControlGap);
    tlbZephlo->setGeometry(0, 0, toolBarWidth, height);
    sliZephlo->setGeometry(toolBarWidth + gap, 0, twipsToPixels(kSliderWidth),
                           twipsToPixels(kControlBarHeight - kControlTop));
    // The time display is as wide as its two panels need, so neither is cut at the window's edge.
    const int trackTimeWidth = std::max(twipsToPixels(kTrackTimeWidth), sbrTrackTime->sizeHint().width());
    sbrTrackTime->setGeometry(sliZephlo->geometry().right() + 1 + gap, 0, trackTimeWidth,
                              twipsToPixels(kControlBarHeight - kControlTop));
    picControlBar->setFixedSize(sbrTrackTime->geometry().right() + 1 + gap, height);
    // The box keeps to the strip's right edge however wide the window is.
    tlbControlBar->addWidget(spring(tlbControlBar));
    tlbControlBar->addWidget(picControlBar);
}

void frmMDIMain::buildWindowBar()
{
    // A widget put straight on a toolbar shows and hides only with its action: the tabs sit in
    // a box of their own, so that they show and hide as any control does.
    auto* box = new QWidget(tlbWindowBar);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(twipsToPixels(kTabLeft), 0, 0, 0);
    tabMDIChild = new QTabBar(box);
    tabMDIChild->setObjectName(u"tabMDIChild"_s);
    // The tabs span the whole strip, however wide the window is.
    tabMDIChild->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tabMDIChild->setDrawBase(false);
    // Tab 0 stands for no window; it is hidden once the first child window gets its tab.
    tabMDIChild->addTab(u"Tab 0"_s);
    connect(tabMDIChild, &QTabBar::currentChanged, this, &frmMDIMain::tabMDIChild_Click);
    // A click on the current tab changes nothing, yet its window may be minimised.
    connect(tabMDIChild, &QTabBar::tabBarClicked, this, [this](int tab) {
        if (tab == tabMDIChild->currentIndex())
            tabMDIChild_Click();
    });
    layout->addWidget(tabMDIChild);
    tlbWindowBar->addWidget(box);
}

void frmMDIMain::buildStatusBar()
{
    using Style = platform::PanelStatusBar::PanelStyle;
    sbrStatusBar = new platform::PanelStatusBar(this);
    sbrStatusBar->setObjectName(u"sbrStatusBar"_s);
    sbrStatusBar->addPanel(u"Message"_s, Style::kText, true);
    sbrStatusBar->addPanel(u"TotalTracks"_s);
    sbrStatusBar->addPanel(u"Zephlo"_s)->setToolTip(u"Current status of Zephlo"_s);
    sbrStatusBar->addPanel(u"Time"_s, Style::kTime);
    sbrStatusBar->addPanel(u"Date"_s, Style::kDate);
    setStatusBar(sbrStatusBar);
}

void frmMDIMain::buildTrayReceivers()
{
    trayReceivers_ = std::make_unique<QWidget>();
    picTrayIcon = new TrayReceiver(u"picTrayIcon"_s, u"Main"_s, trayReceivers_.get());
    picPlayPause = new TrayReceiver(u"picPlayPause"_s, u"PlayPause"_s, picTrayIcon);
    picStop = new TrayReceiver(u"picStop"_s, u"Stop"_s, picTrayIcon);
    picPrevious = new TrayReceiver(u"picPrevious"_s, u"Previous"_s, picTrayIcon);
    picNext = new TrayReceiver(u"picNext"_s, u"Next"_s, picTrayIcon);
}

void frmMDIMain::MDIForm_Load()
{
    clsFormProfile().GetFormCoords(this, kProfile);
    setWindowTitle(clsApp().appString(kTitleString, kTrue));
    MainMenuTree::Item(*this, u"mnuHelpAbout"_s)->setText(u"About "_s + windowTitle() + u"..."_s);
    tmrTimer->stop();
    tmrTimer->setInterval(kStatusTimerMs);
    tmrVolume->stop();
    tmrVolume->setInterval(kVolumeTimerMs);
    picTrayIcon->hide();
    mnuTrayIcon->menuAction()->setVisible(false);
    // The player toolbar's first four pictures: play/pause, stop, previous, next.
    QLabel* const playerIcons[] = {picPlayPause, picStop, picPrevious, picNext};
    for (int icon = 0; icon < 4; ++icon)
        playerIcons[icon]->setPixmap(ilsControlBar->image(icon + 1));
    tabMDIChild->hide();
    sliZephlo->move(sliZephlo->x(), twipsToPixels(kControlTop));
    sbrTrackTime->move(sbrTrackTime->x(), twipsToPixels(kControlTop));
    shellHooks().InitTrayIcons();
    // Its entries have no handlers.
    mnuFavourites->menuAction()->setVisible(false);
}

void frmMDIMain::MDIForm_Resize()
{
    // A window hidden while no tray icon shows could never be brought back.
    if (isMinimized() && modOptions::IsOptionOn(u"Options"_s, u"TrayIcon"_s)
        && platform::isSet(clsTrayIcon().IsTrayIconVisible()))
        hide();
}

void frmMDIMain::MDIForm_Unload()
{
    unloaded_ = true;
    // Never taken back: the program ends.
    clsMouse().HourGlassOn(kFalse);
    tmrTimer->stop();
    tmrVolume->stop();
    const clsTrayIcon tray;
    for (std::int16_t icon = 1; icon <= kTrayIconCount; ++icon)
        tray.KillTrayIcon(icon);
    const clsForms forms;
    forms.UnloadForms(this);
    forms.UnloadForm(this, kFalse, kTrue);
    clsFormProfile().SetFormCoords(this, kProfile);
    // After a failed compaction the catalogue is no longer open, and there is nothing to close.
    if (platform::isSet(clsLedraAdmin().IsDBOpen(modMain::dbCatalogue)))
        modMain::dbCatalogue.Close();
    modMain::EndProgram();
}

void frmMDIMain::tabMDIChild_Click()
{
    if (platform::isSet(modWindowBar::IsWindowBarBusy()))
        return;
    if (QWidget* frm = modWindowBar::WindowOfTab(tabMDIChild->currentIndex()))
        clsFormGeneral().SetFormNormal(frm);
}

void frmMDIMain::tlbToolBar_ButtonClick(QAction* Button)
{
    const clsObject object;
    object.SetObjEnabled(tlbToolBar, kFalse);
    // The button's key is "B" and its command's number.
    const QString key = Button->objectName();
    HandlerGuard::RunReported(u"tlbToolBar_ButtonClick"_s, [&key] {
        const double number = platform::leadingNumber(clsString().StripLeft(key, 1));
        modMain::ExecuteCommand(platform::roundedInt16(number, kSource));
    });
    object.SetObjEnabled(tlbToolBar, kTrue);
}

void frmMDIMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange
        && !(static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized))
        MDIForm_Resize();
}

void frmMDIMain::closeEvent(QCloseEvent* event)
{
    // A refresh under way holds the catalogue open and writes it until it ends.
    if (!unloaded_ && modMP3Refresh::IsRefreshRunning(kTrue)) {
        event->ignore();
        return;
    }
    // Otherwise the unload is never refused, and runs once however often the window is asked to close.
    if (!unloaded_)
        MDIForm_Unload();
    event->accept();
}
