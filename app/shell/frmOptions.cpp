/*
 * Builds the modal options window and ties each of its controls to a stored setting. The
 * constructor lays out six tab pages of widgets. Each widget gets an object name, so the
 * OptionControls tables can find it, and every element of a control array shares one name.
 * connectSettings makes each listed text box, check box or option button write its setting as soon
 * as it changes; the loading_ flag blocks those writes while showSettings fills the controls.
 * Form_Load must run after the constructor and before exec: it builds the option tree, fills the
 * lists, shows the settings and starts the timer that ticks the tree's roots again.
 */
#include "app/shell/frmOptions.h"

#include "app/shell/OptionControls.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "common/clsFormProfile.h"
#include "common/clsListBox.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "platform/core/Flags.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/TreeViewControl.h"
#include "platform/ui/WindowHandle.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using OptionControls::Kind;

namespace {

// Sets the object name that findChildren and findChild match on later, and returns the same
// pointer so a control can be made and named inside a member initializer; several controls may
// share a name.
template <typename Control>
Control* named(Control* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

QLabel* label(const QString& name, const QString& text, bool wrap = true)
{
    auto* made = named(new QLabel(text), name);
    made->setWordWrap(wrap);
    return made;
}

QCheckBox* checkBox(const QString& name, const QString& text) { return named(new QCheckBox(text), name); }

QLineEdit* textBox(const QString& name) { return named(new QLineEdit, name); }

// A box for a number of a few digits.
QLineEdit* numberBox(const QString& name)
{
    QLineEdit* box = textBox(name);
    // Eight widths of the digit zero in the box's own font leave room for a number of a few digits
    // plus the frame.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(u'0') * 8);
    return box;
}

QPushButton* browseButton(const QString& name)
{
    auto* button = named(new QPushButton(u"..."_s), name);
    button->setAutoDefault(false);
    // Three times the width of the caption keeps every "..." button the same narrow size whatever
    // the font.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(u"..."_s) * 3);
    return button;
}

// A text box with its "..." button beside it.
QHBoxLayout* withButton(QWidget* box, QWidget* button)
{
    auto* row = new QHBoxLayout;
    // The stretch of 1 gives all spare width to the text box, so the button keeps its fixed width.
    row->addWidget(box, 1);
    row->addWidget(button);
    return row;
}

// An array of option buttons in a frame, indexed from 0.
QList<QRadioButton*> optionButtons(QGroupBox* frame, const QString& name, const QStringList& captions)
{
    // Every button gets the same object name and its position as its control-array index. For
    // example, "My Computer" is index 1, and that index is the number connectSettings writes when
    // the button is chosen.
    QList<QRadioButton*> buttons;
    auto* column = new QVBoxLayout(frame);
    for (qsizetype index = 0; index < captions.size(); ++index) {
        auto* button = named(new QRadioButton(captions.at(index), frame), name);
        platform::setControlArrayIndex(button, static_cast<int>(index));
        column->addWidget(button);
        buttons.append(button);
    }
    return buttons;
}

QWidget* page(QTabWidget* tabs, const QString& caption)
{
    auto* made = new QWidget;
    tabs->addTab(made, caption);
    return made;
}

} // namespace

// tabOptions, cmdOK and tmrTimer are made in the initializer list because the build functions add
// pages to tabOptions.
frmOptions::frmOptions(QWidget* parent)
    : QDialog(parent)
    , tabOptions(named(new QTabWidget(this), u"tabOptions"_s))
    , cmdOK(named(new QPushButton(u"&OK"_s, this), u"cmdOK"_s))
    , tmrTimer(named(new QTimer(this), u"tmrTimer"_s))
{
    setObjectName(u"frmOptions"_s);
    setWindowTitle(u"Options"_s);
    setModal(true);
    // The pages are added in this order, so the tab order and the index that Form_Load selects (0
    // for File Details) follow from it.
    buildFileDetails();
    buildZephlo();
    buildBrowser();
    buildPlaylist();
    buildGeneral1();
    buildGeneral2();

    // Adding a page to tabOptions makes the page, and the widgets its layout holds, children of
    // this window. That is why findChildren in connectSettings can reach them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabOptions, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);
    cmdOK->setDefault(true);
    // The timer stays stopped until Form_Load or a click on a root node starts it. It then fires
    // 50 ms later and stops itself after one tick.
    tmrTimer->setInterval(50);

    // This must follow the build calls, because it finds the controls by name among the children
    // that exist at this point.
    connectSettings();
    connectButtons();
}

void frmOptions::buildFileDetails()
{
    QWidget* details = page(tabOptions, u"&File Details"_s);
    Label1 = label(u"Label1"_s, u"List of folders containing your music files:"_s);
    lstJukeboxFolders = named(new QListWidget, u"lstJukeboxFolders"_s);
    cmdGetJukeboxFolder = browseButton(u"cmdGetJukeboxFolder"_s);
    Label2 = label(u"Label2"_s, u"List of music file type extensions (e.g. mp3, wav etc.) you wish to include."_s);
    lstFileTypes = named(new QListWidget, u"lstFileTypes"_s);
    cmdGetFileTypes = browseButton(u"cmdGetFileTypes"_s);

    auto* grid = new QGridLayout(details);
    // The captions span both columns, and each "..." button sits at the top of the cell beside its
    // list.
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(lstJukeboxFolders, 1, 0);
    grid->addWidget(cmdGetJukeboxFolder, 1, 1, Qt::AlignTop);
    grid->addWidget(Label2, 2, 0, 1, 2);
    grid->addWidget(lstFileTypes, 3, 0);
    grid->addWidget(cmdGetFileTypes, 3, 1, Qt::AlignTop);
}

void frmOptions::buildZephlo()
{
    QWidget* zephlo = page(tabOptions, u"&Zephlo"_s);
    Label6 = label(u"Label6"_s, u"Zephlo Executable Location:"_s);
    txtPlayerEXE = textBox(u"txtPlayerEXE"_s);
    cmdGetPlayerEXE = browseButton(u"cmdGetPlayerEXE"_s);
    cmdSearch = named(new QPushButton(u"Find Zephlo"_s), u"cmdSearch"_s);
    cmdSearch->setAutoDefault(false);
    chkZephloPlaylist = checkBox(u"chkZephloPlaylist"_s,
                                 u"Automatically Synchronize Zephlos playlist with a local playlist window?"_s);
    Label21 = label(u"Label21"_s, u"Prefered Volume Control Executable Location:"_s);
    txtVolumeEXE = textBox(u"txtVolumeEXE"_s);
    cmdGetVolumeEXE = browseButton(u"cmdGetVolumeEXE"_s);

    auto* column = new QVBoxLayout(zephlo);
    column->addWidget(Label6);
    column->addLayout(withButton(txtPlayerEXE, cmdGetPlayerEXE));
    column->addWidget(cmdSearch, 0, Qt::AlignLeft);
    column->addWidget(chkZephloPlaylist);
    // Doubling the layout's spacing separates the player settings from the volume control setting.
    column->addSpacing(column->spacing() * 2);
    column->addWidget(Label21);
    column->addLayout(withButton(txtVolumeEXE, cmdGetVolumeEXE));
    column->addStretch(1);
}

void frmOptions::buildBrowser()
{
    QWidget* browser = page(tabOptions, u"&Browser"_s);
    Label7 = label(u"Label7"_s, u"Text that appears in root of the browser tree view: (go on, give it a name)"_s);
    txtRootText = textBox(u"txtRootText"_s);
    chkNodeINI = checkBox(u"chkNodeINI"_s, u"Remember previous position in browser tree when opened?"_s);
    chkAutoSizeCols = checkBox(u"chkAutoSizeCols"_s, u"AutoSize browser columns to text?"_s);
    chkBrowserStartup = checkBox(u"chkBrowserStartup"_s, u"Open a browser window on startup?"_s);
    fraMethod = named(new QGroupBox(u"Default Browse Method ..."_s), u"fraMethod"_s);
    // The three buttons get indices 0, 1 and 2, in caption order.
    optMethod = optionButtons(fraMethod, u"optMethod"_s, {u"My Database"_s, u"My Computer"_s, u"My Playlists"_s});
    Label13 = label(u"Label13"_s, u"Browser treeview options:"_s);
    tvwBrowse = named(new platform::TreeViewControl, u"tvwBrowse"_s);
    Label11 = label(u"Label11"_s, u"These options will only take effect when new windows are opened!"_s);

    auto* grid = new QGridLayout(browser);
    grid->addWidget(Label7, 0, 0, 1, 2);
    grid->addWidget(txtRootText, 1, 0, 1, 2);
    auto* checks = new QVBoxLayout;
    checks->addWidget(chkNodeINI);
    checks->addWidget(chkAutoSizeCols);
    checks->addWidget(chkBrowserStartup);
    checks->addWidget(fraMethod);
    checks->addStretch(1);
    // The check boxes and the frame fill column 0 over rows 2 and 3, beside the tree's caption and
    // the tree.
    grid->addLayout(checks, 2, 0, 2, 1);
    grid->addWidget(Label13, 2, 1);
    grid->addWidget(tvwBrowse, 3, 1);
    grid->addWidget(Label11, 4, 0, 1, 2);
    // Row 3 (the tree) and column 1 take all spare space when the window grows.
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    const int widestNode = tvwBrowse->fontMetrics().horizontalAdvance(u"Hide Artist Breakdown of Compilations"_s);
    // The tree is at least one and a half times as wide as its widest node text. For example, a
    // text 220 pixels wide gives a minimum of 330.
    tvwBrowse->setMinimumWidth(widestNode * 3 / 2);
}

void frmOptions::buildPlaylist()
{
    QWidget* playlist = page(tabOptions, u"&Playlist"_s);
    chkBrowserPlaylist = checkBox(u"chkBrowserPlaylist"_s, u"Allow local playlists in browser windows."_s);
    Label12 = label(u"Label12"_s, u"If you do not see the local playlist in the browser window then increase its size "
                                  u"until you see it. Clumsy but saves me coding!"_s);
    Label9 = label(u"Label9"_s, u"Default Playlist Location:"_s);
    txtPlayListFolder = textBox(u"txtPlayListFolder"_s);
    cmdGetPlayListFolder = browseButton(u"cmdGetPlayListFolder"_s);
    chkPlaylistLoad = checkBox(u"chkPlaylistLoad"_s, u"Open playlist when application starts..."_s);
    Label8 = label(u"Label8"_s, u"Specify playlist to open:"_s);
    txtPlayListFile = textBox(u"txtPlayListFile"_s);
    cmdGetPlaylistFile = browseButton(u"cmdGetPlaylistFile"_s);
    Label16 = label(u"Label16"_s, u"Number of tracks to queue when playing random selection:"_s);
    txtRandom = numberBox(u"txtRandom"_s);
    // Not wrapped, so the note stays on one line beside the number box.
    Label17 = label(u"Label17"_s, u"(Default = 100)"_s, false);

    auto* column = new QVBoxLayout(playlist);
    column->addWidget(chkBrowserPlaylist);
    column->addWidget(Label12);
    column->addWidget(Label9);
    column->addLayout(withButton(txtPlayListFolder, cmdGetPlayListFolder));
    column->addWidget(chkPlaylistLoad);
    column->addWidget(Label8);
    column->addLayout(withButton(txtPlayListFile, cmdGetPlaylistFile));
    column->addWidget(Label16);
    auto* random = new QHBoxLayout;
    random->addWidget(txtRandom);
    random->addWidget(Label17, 1);
    column->addLayout(random);
    column->addStretch(1);
}

void frmOptions::buildGeneral1()
{
    QWidget* general = page(tabOptions, u"&General (1)"_s);
    chkToolBar = checkBox(u"chkToolBar"_s, u"Show Toolbar"_s);
    chkToolBarText = checkBox(u"chkToolBarText"_s, u"Show Toolbar Text Labels"_s);
    chkControlBar = checkBox(u"chkControlBar"_s, u"Show Control Bar"_s);
    chkStatusBar = checkBox(u"chkStatusBar"_s, u"Show Status Bar"_s);
    chkWindowBar = checkBox(u"chkWindowBar"_s, u"Show Window Bar"_s);
    Label18 = label(u"Label18"_s, u"System Tray Icons ..."_s);
    const QStringList trayIcons = {u"Main Application"_s, u"Play/Pause"_s, u"Stop"_s, u"Previous"_s, u"Next"_s};
    // These are numbered from 1, not 0. "Main Application" gets index 1 and sits at
    // chkTrayIcon.at(0), and its caption is replaced in showSettings.
    for (qsizetype element = 0; element < trayIcons.size(); ++element) {
        QCheckBox* box = checkBox(u"chkTrayIcon"_s, trayIcons.at(element));
        platform::setControlArrayIndex(box, static_cast<int>(element + 1));
        chkTrayIcon.append(box);
    }
    fraDblClick = named(new QGroupBox(u"Browser/Playlist Double Click ..."_s), u"fraDblClick"_s);
    optDblClick = optionButtons(fraDblClick, u"optDblClick"_s, {u"Plays Track"_s, u"Queues Track"_s});
    // Each label's index is the array's size just before it is added, so the two labels get 0 and
    // 1.
    for (const QString& text : {u"Default Volume level:"_s, u"(0-100)"_s}) {
        QLabel* made = label(u"Label14"_s, text, false);
        platform::setControlArrayIndex(made, static_cast<int>(Label14.size()));
        Label14.append(made);
    }
    txtVolume = numberBox(u"txtVolume"_s);
    // Label3, the number box and Label4 read as one sentence on one row, so neither label wraps.
    Label3 = label(u"Label3"_s, u"Use a progress bar when loading more than "_s, false);
    txtProgressBarThreshold = numberBox(u"txtProgressBarThreshold"_s);
    Label4 = label(u"Label4"_s, u"tracks. (Default = 200)"_s, false);
    Label5 = label(u"Label5"_s, u"This is useful when loading many tracks to see how long it will take!"_s);
    Label10 = label(u"Label10"_s, u"Changes of these options will take effect next time you start this application!"_s);

    auto* bars = new QVBoxLayout;
    for (QCheckBox* box : {chkToolBar, chkToolBarText, chkControlBar, chkStatusBar, chkWindowBar})
        bars->addWidget(box);
    bars->addStretch(1);
    auto* tray = new QVBoxLayout;
    tray->addWidget(Label18);
    for (QCheckBox* box : chkTrayIcon)
        tray->addWidget(box);
    tray->addStretch(1);
    auto* volume = new QHBoxLayout;
    volume->addWidget(Label14.at(0));
    volume->addWidget(txtVolume);
    volume->addWidget(Label14.at(1), 1);
    auto* threshold = new QHBoxLayout;
    threshold->addWidget(Label3);
    threshold->addWidget(txtProgressBarThreshold);
    threshold->addWidget(Label4, 1);

    auto* grid = new QGridLayout(general);
    grid->addLayout(bars, 0, 0);
    grid->addLayout(tray, 0, 1);
    grid->addWidget(fraDblClick, 0, 2, Qt::AlignTop);
    grid->addLayout(volume, 1, 0, 1, 3);
    grid->addLayout(threshold, 2, 0, 1, 3);
    grid->addWidget(Label5, 3, 0, 1, 3);
    grid->addWidget(Label10, 4, 0, 1, 3);
    // The empty row 5 takes all spare height, which keeps the rows above packed at the top.
    grid->setRowStretch(5, 1);
}

void frmOptions::buildGeneral2()
{
    QWidget* general = page(tabOptions, u"General (2)"_s);
    Label20 = label(u"Label20"_s, u"Default Favourites Location:"_s);
    txtFavouriteFolder = textBox(u"txtFavouriteFolder"_s);
    cmdGetFavouriteFolder = browseButton(u"cmdGetFavouriteFolder"_s);

    auto* column = new QVBoxLayout(general);
    column->addWidget(Label20);
    column->addLayout(withButton(txtFavouriteFolder, cmdGetFavouriteFolder));
    column->addStretch(1);
}

// Every control writes its setting whenever its value changes, except while the window shows
// what the file holds: that would at best write the same values back, and would replace a
// value that no control can show (a flag of 5, a browse method of 7) by what the control shows.
void frmOptions::connectSettings()
{
    // For a control array, findChildren returns every element that shares the name. Each element
    // is connected with its own index, captured at connect time.
    for (const OptionControls::Control& control : OptionControls::Controls()) {
        for (QWidget* widget : findChildren<QWidget*>(control.name)) {
            const std::optional<int> index = platform::controlArrayIndex(widget);
            switch (control.kind) {
            case Kind::kText:
                // A text box writes its whole text with no index, on every edit, keystroke by
                // keystroke.
                connect(qobject_cast<QLineEdit*>(widget), &QLineEdit::textChanged, this,
                        [this, control](const QString& text) {
                            if (!loading_)
                                OptionControls::Write(control, std::nullopt, text);
                        });
                break;
            case Kind::kCheck:
                connect(qobject_cast<QCheckBox*>(widget), &QCheckBox::toggled, this,
                        [this, control, index](bool ticked) {
                            // A check box writes CheckValue of its state under its own index, so
                            // each tray icon element writes its own entry.
                            if (!loading_)
                                OptionControls::Write(control, index, OptionControls::CheckValue(ticked));
                        });
                break;
            case Kind::kChoice:
                connect(qobject_cast<QRadioButton*>(widget), &QRadioButton::toggled, this,
                        [this, control, index](bool chosen) {
                            // Only the button that is turned on writes, so a change of choice
                            // writes once and not again for the button turned off. The value is
                            // the button's index as text; for example, "Queues Track" writes "1".
                            if (chosen && !loading_)
                                OptionControls::Write(control, std::nullopt, QString::number(index.value_or(0)));
                        });
                break;
            }
        }
    }
    // Toolbar text labels can only be set while the toolbar is shown.
    connect(chkToolBar, &QCheckBox::toggled, chkToolBarText, &QCheckBox::setEnabled);
    connect(tvwBrowse, &platform::TreeViewControl::NodeCheck, this, &frmOptions::tvwBrowse_NodeCheck);
    connect(tmrTimer, &QTimer::timeout, this, &frmOptions::tmrTimer_Timer);
}

void frmOptions::connectButtons()
{
    // Settings are already written as they change, so OK only closes the window.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSearch, &QPushButton::clicked, this, &frmOptions::cmdSearch_Click);
    // The target box is looked up once, when connecting. An empty result from Pick leaves the
    // box's text as it was, and so does not write the setting.
    for (const OptionControls::Picker& picker : OptionControls::Pickers()) {
        auto* box = findChild<QLineEdit*>(picker.target);
        connect(findChild<QPushButton*>(picker.button), &QPushButton::clicked, this, [this, picker, box] {
            const QString chosen = OptionControls::Pick(picker, platform::windowHandle(this), box->text());
            if (!chosen.isEmpty())
                box->setText(chosen);
        });
    }
    for (const OptionControls::ListEditor& editor : OptionControls::ListEditors()) {
        // The list is refilled after every edit, so it shows the records as they now stand.
        connect(findChild<QPushButton*>(editor.button), &QPushButton::clicked, this, [this, editor] {
            OptionControls::EditList(editor);
            FillOptionLists();
        });
    }
}

// The order matters. The window is centred only after adjustSize has given it its final size. Tab
// stops are set before the lists are filled. showSettings runs last, with its writes blocked, so
// that loading touches no setting.
void frmOptions::Form_Load()
{
    if (modMain::frmMDIMain)
        setWindowIcon(modMain::frmMDIMain->windowIcon());
    const clsMouse mouse;
    mouse.HourGlassOn(platform::kTrue);
    // adjustSize sizes the window to its laid-out contents, including the tree's minimum width.
    adjustSize();
    clsFormProfile().FormCentre(this);
    InitBrowserOptions();
    const clsListBox lists;
    for (const OptionControls::ListEditor& editor : OptionControls::ListEditors())
        lists.SetTabStops(findChild<QListWidget*>(editor.list), editor.tabStops);
    FillOptionLists();
    showSettings();
    tabOptions->setCurrentIndex(0);
    // The first tick sets the tree's roots ticked again once loading is done.
    tmrTimer->start();
    mouse.HourGlassOff();
}

void frmOptions::showSettings()
{
    // setText and setChecked below send the signals connected in connectSettings, and this flag
    // turns those writes off.
    loading_ = true;
    for (const OptionControls::Control& control : OptionControls::Controls()) {
        for (QWidget* widget : findChildren<QWidget*>(control.name)) {
            const std::optional<int> index = platform::controlArrayIndex(widget);
            switch (control.kind) {
            case Kind::kText:
                qobject_cast<QLineEdit*>(widget)->setText(OptionControls::Read(control));
                break;
            case Kind::kCheck:
                // IsOn is asked per element, so each tray icon check box shows its own entry.
                qobject_cast<QCheckBox*>(widget)->setChecked(OptionControls::IsOn(control, index));
                break;
            case Kind::kChoice:
                // A number that names no button selects none.
                if (index == OptionControls::ChoiceOf(control))
                    qobject_cast<QRadioButton*>(widget)->setChecked(true);
                break;
            }
        }
    }
    // setChecked sends toggled only when the state changes, so an unticked toolbar box would never
    // disable chkToolBarText; it is set here directly.
    chkToolBarText->setEnabled(chkToolBar->isChecked());
    // The program's name, not the main window's caption, which names the open document too.
    if (modMain::frmMDIMain)
        chkTrayIcon.at(0)->setText(modMain::ProgramTitle());
    // From here on, every change made by the user writes its setting again.
    loading_ = false;
}

void frmOptions::InitBrowserOptions()
{
    tvwBrowse->setCheckboxes(true);
    for (const OptionControls::TreeNode& node : OptionControls::TreeNodes())
        tvwBrowse->Nodes().Add(node.parent, node.parent.isEmpty() ? platform::tvwLast : platform::tvwChild, node.key,
                               node.text);
    // The nodes are ticked only after every node has been added, each from its own stored flag.
    for (const OptionControls::TreeNode& node : OptionControls::TreeNodes())
        tvwBrowse->Nodes().Item(node.key)->setChecked(OptionControls::IsTreeTicked(node.key));
    // Every branch is opened, so all options show without clicking.
    tvwBrowse->expandAll();
}

void frmOptions::FillOptionLists()
{
    const clsListBox lists;
    for (const OptionControls::ListEditor& editor : OptionControls::ListEditors()) {
        auto* list = findChild<QListWidget*>(editor.list);
        // Cleared first, so that a list whose every record was deleted shows empty.
        list->clear();
        // The text is split at each carriage return and line feed pair, giving one item per
        // record.
        lists.AddListItems(list, OptionControls::ListText(editor), u"\r\n"_s, QString(), QString(), platform::kFalse);
    }
}

void frmOptions::tvwBrowse_NodeCheck(platform::Node* node)
{
    // The click is stored first, including a click on a root node.
    OptionControls::WriteTreeFlag(node->Key(), node->Checked());
    if (OptionControls::IsTreeRoot(node->Key()))
        tmrTimer->start();
    if (OptionControls::IsColumnNode(node->Key()) && !OptionControls::RestartNoticeShown()) {
        // The flag is set before the message shows, so the notice appears at most once, however
        // many column nodes are clicked.
        OptionControls::RestartNoticeShown() = true;
        clsMessage().MsgInfo(OptionControls::RestartNotice());
    }
}

// The roots stand for no setting of their own: they show ticked again, and what the user's
// click wrote stays.
void frmOptions::tmrTimer_Timer()
{
    for (const OptionControls::TreeNode& node : OptionControls::TreeNodes()) {
        if (OptionControls::IsTreeRoot(node.key))
            tvwBrowse->Nodes().Item(node.key)->setChecked(true);
    }
    // Stopping here makes each start give a single tick.
    tmrTimer->stop();
}

void frmOptions::cmdSearch_Click()
{
    // The search is given the current path and this window's handle. Its result replaces the text,
    // and the text box's signal then writes the setting.
    txtPlayerEXE->setText(OptionControls::FindPlayerProgram(platform::windowHandle(this), txtPlayerEXE->text()));
}

void ShowOptionsForm()
{
    // The form lives on the stack with the main window as its parent, and is destroyed when exec
    // returns. Form_Load must come before exec, because the constructor alone shows no settings.
    frmOptions form(modMain::frmMDIMain);
    form.Form_Load();
    form.exec();
}
