/*
 * The music browser window: three ways of browsing (the catalogue tree, the folder tree, the
 * playlist tree), each with its own track list, beside an optional local playlist, a method strip
 * and a status bar. OpenMP3Browser builds, loads and shows the window, then picks a method through
 * SelectMethod; optMethod_Click shows that method's tree and list and fills the tree the first
 * time. Tree clicks fill the shown list through modMP3Browser, but only after a left button press,
 * which the MouseDown handlers record in nTreeMouseButton. The pane sizes live in tree_, in twips:
 * BrowserPanes lays out every pane from them, splitter drags on the surface behind the panes
 * change them, and Form_Unload saves them to the profile.
 */
#include "app/library/frmMP3Browser.h"

#include "app/library/CatalogueTree.h"
#include "app/library/PlaylistTree.h"
#include "app/library/TrackListFill.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/ContextMenus.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "app/shell/modOptions.h"
#include "app/shell/modWindowBar.h"
#include "common/clsFormProfile.h"
#include "common/clsForms.h"
#include "common/clsListView.h"
#include "common/clsProfile.h"
#include "common/clsTreeView.h"
#include "platform/core/EventLoop.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FolderTreeControl.h"
#include "platform/ui/FolderTreeItem.h"
#include "platform/ui/FormsCollection.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/MouseCodes.h"
#include "platform/ui/Node.h"
#include "platform/ui/PanelStatusBar.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TreeViewControl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStyle>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::ListViewControl;

namespace {

// Both the profile section of the window's settings and the stem of each window's profile name, as
// in "MP3Browser2".
const QString kBrowser = u"MP3Browser"_s;
const QString kOptions = u"Options"_s;
const QString kBrowserTree = u"frmMP3Browser|tvwMP3Browser"_s;
// The button codes the controls' MouseDown and MouseUp signals carry.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kTreeIndent = 19;
// Index 1 is "My Computer" in kMethodCaptions.
constexpr std::int16_t kDefaultMethod = 1;
constexpr int kMethodIconSize = 16;
// The window's first size in twips, converted to pixels by sizeHint.
constexpr int kDesignWidth = 9000;
constexpr int kDesignHeight = 6000;

// Both arrays are indexed by method number, 0 to 2, in the same order as optMethod and
// lvwMP3Files; the images name keys of smallIcons.
const std::array<QString, 3> kMethodCaptions{u"My Database"_s, u"My Computer"_s, u"My Playlists"_s};
const std::array<QString, 3> kMethodImages{u"Collection"_s, u"My Computer"_s, u"Playlist"_s};

// The window's small pictures, drawn from the style's own.
QHash<QString, QIcon> smallIcons()
{
    QStyle* style = QApplication::style();
    return {{u"Playlist"_s, style->standardIcon(QStyle::SP_FileDialogDetailedView)},
            {u"Collection"_s, style->standardIcon(QStyle::SP_DriveHDIcon)},
            {u"Album"_s, style->standardIcon(QStyle::SP_DriveCDIcon)},
            {u"Artist"_s, style->standardIcon(QStyle::SP_FileDialogInfoView)},
            {u"Closed"_s, style->standardIcon(QStyle::SP_DirClosedIcon)},
            {u"Open"_s, style->standardIcon(QStyle::SP_DirOpenIcon)},
            {u"My Computer"_s, style->standardIcon(QStyle::SP_ComputerIcon)}};
}

// Places a control from a rectangle given in twips, converting each of its four values to pixels.
void setTwips(QWidget* control, const QRect& twips)
{
    // A pane squeezed below nothing keeps its last place, as the window shrinks past it.
    if (twips.width() < 0 || twips.height() < 0)
        return;
    control->setGeometry(platform::twipsToPixels(twips.x()), platform::twipsToPixels(twips.y()),
                         platform::twipsToPixels(twips.width()), platform::twipsToPixels(twips.height()));
}

std::int32_t twips(int pixels) { return platform::pixelsToTwips(pixels); }

// Maps the splitter kind BrowserPanes reports under the pointer to a cursor; any other code,
// including the left-right one, gets the horizontal cursor.
Qt::CursorShape cursorOf(std::int16_t pointer)
{
    switch (pointer) {
    case BrowserPanes::kPointerBoth: return Qt::SizeAllCursor;
    case BrowserPanes::kPointerUpDown: return Qt::SizeVerCursor;
    default: return Qt::SizeHorCursor;
    }
}

void setUpTree(platform::TreeViewControl* tvw, const QHash<QString, QIcon>& images)
{
    tvw->setIndentation(kTreeIndent);
    tvw->setRootIsDecorated(true);
    tvw->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvw->setImageList(images);
}

} // namespace

// Every control is a child of the window. imlSmallIcons is set in the initializer list, which
// finishes before the body runs, so buildControls can draw the method pictures from it.
frmMP3Browser::frmMP3Browser(QWidget* parent)
    : MDIChildForm(u"frmMP3Browser"_s, u"Browser"_s, parent), tvwMP3Browser(new platform::TreeViewControl(this)),
      tvwDirBrowser(new platform::FolderTreeControl(this)), tvwPlaylistBrowser(new platform::TreeViewControl(this)),
      lvwMP3PlayList(new ListViewControl(this)), picMP3Browser(new QWidget(this)),
      picMethodContainer(new QWidget(this)), sbrStatusBar(new platform::PanelStatusBar(this)),
      imlSmallIcons(smallIcons())
{
    buildControls();
    connectEvents();
}

frmMP3Browser::~frmMP3Browser() = default;

// Members of a control array share one object name and are told apart by their control array
// index.
void frmMP3Browser::buildControls()
{
    tvwMP3Browser->setObjectName(u"tvwMP3Browser"_s);
    tvwDirBrowser->setObjectName(u"tvwDirBrowser"_s);
    tvwPlaylistBrowser->setObjectName(u"tvwPlaylistBrowser"_s);
    lvwMP3PlayList->setObjectName(u"lvwMP3PlayList"_s);
    picMP3Browser->setObjectName(u"picMP3Browser"_s);
    picMP3Browser->setMouseTracking(true);
    // Routes the surface's mouse events to eventFilter, which turns them into splitter hovers and
    // drags.
    picMP3Browser->installEventFilter(this);
    picMethodContainer->setObjectName(u"picMethodContainer"_s);
    sbrStatusBar->setObjectName(u"sbrStatusBar"_s);
    sbrStatusBar->addPanel(u"Message"_s, platform::PanelStatusBar::PanelStyle::kText, true);
    sbrStatusBar->addPanel(u"Count"_s);
    sbrStatusBar->addPanel(u"TrackTime"_s);
    sbrStatusBar->addPanel(u"Status"_s);

    // at() throws if the method arrays and the caption or image arrays ever differ in size, rather
    // than reading past them.
    for (std::size_t i = 0; i < optMethod.size(); ++i) {
        auto* picture = new QLabel(picMethodContainer);
        picture->setObjectName(u"picMethod"_s);
        platform::setControlArrayIndex(picture, static_cast<int>(i));
        picture->setPixmap(imlSmallIcons.value(kMethodImages.at(i)).pixmap(kMethodIconSize, kMethodIconSize));
        picMethod.at(i) = picture;
        auto* option = new QRadioButton(kMethodCaptions.at(i), picMethodContainer);
        option->setObjectName(u"optMethod"_s);
        platform::setControlArrayIndex(option, static_cast<int>(i));
        option->setToolTip(kMethodCaptions.at(i));
        optMethod.at(i) = option;
    }
    // The strip is as tall as one method button, and Form_Resize keeps that height.
    picMethodContainer->resize(picMethodContainer->width(), optMethod[0]->sizeHint().height());

    // One track list per method; optMethod_Click shows only the chosen one.
    for (std::size_t i = 0; i < lvwMP3Files.size(); ++i) {
        auto* lvw = new ListViewControl(this);
        lvw->setObjectName(u"lvwMP3Files"_s);
        platform::setControlArrayIndex(lvw, static_cast<int>(i));
        lvwMP3Files.at(i) = lvw;
    }
    setUpTree(tvwMP3Browser, imlSmallIcons);
    setUpTree(tvwPlaylistBrowser, imlSmallIcons);
    tvwPlaylistBrowser->setSorted(true);
    // The surface lies behind every pane: what shows of it are the splitters.
    picMP3Browser->lower();
    // Kept above the panes so that no pane covers the status bar.
    sbrStatusBar->raise();
}

QSize frmMP3Browser::sizeHint() const
{
    return {platform::twipsToPixels(kDesignWidth), platform::twipsToPixels(kDesignHeight)};
}

void frmMP3Browser::connectEvents()
{
    for (std::size_t i = 0; i < optMethod.size(); ++i) {
        // toggled fires both for the button that is unchecked and for the one that is checked;
        // only the checked one runs its method.
        connect(optMethod.at(i), &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                optMethod_Click(static_cast<std::int16_t>(i));
        });
    }
    // The button is stored at press time so that the click handlers below fill a list only for a
    // left-button click.
    const auto remember = [this](int button, int, int, int) { nTreeMouseButton = button; };
    const auto popUp = [](int button, int, int, int) {
        if (button == kRightButton)
            modGeneral::ShowTreeViewPopupMenu(kTrue);
    };
    for (platform::TreeViewControl* tvw : {tvwMP3Browser, tvwPlaylistBrowser}) {
        connect(tvw, &platform::TreeViewControl::MouseDown, this, remember);
        connect(tvw, &platform::TreeViewControl::MouseUp, this, popUp);
    }
    connect(tvwDirBrowser, &platform::FolderTreeControl::MouseDown, this, remember);
    connect(tvwDirBrowser, &platform::FolderTreeControl::MouseUp, this, popUp);
    connect(tvwMP3Browser, &platform::TreeViewControl::NodeClick, this, &frmMP3Browser::tvwMP3Browser_NodeClick);
    // A collapsed catalogue node is deselected, so clicking it again selects it anew.
    connect(tvwMP3Browser, &platform::TreeViewControl::Collapse, this,
            [](platform::Node* node) { node->setSelected(false); });
    connect(tvwDirBrowser, &platform::FolderTreeControl::FolderClick, this,
            &frmMP3Browser::tvwDirBrowser_FolderClick);
    connect(tvwPlaylistBrowser, &platform::TreeViewControl::NodeClick, this,
            &frmMP3Browser::tvwPlaylistBrowser_NodeClick);
    connect(tvwPlaylistBrowser, &platform::TreeViewControl::Collapse, this,
            &frmMP3Browser::tvwPlaylistBrowser_Collapse);

    // The three track lists and the local playlist share one set of handlers.
    std::array<ListViewControl*, 4> lists{lvwMP3Files[0], lvwMP3Files[1], lvwMP3Files[2], lvwMP3PlayList};
    for (ListViewControl* lvw : lists) {
        connect(lvw, &ListViewControl::DblClick, this, [] { modListView::LVWDblClickAction(); });
        connect(lvw, &ListViewControl::MouseUp, this, [](int button, int, int, int) {
            if (button == kRightButton)
                modGeneral::ShowListViewPopupMenu(kTrue);
        });
        // The list a drag starts from is kept for lvwMP3PlayList_OLEDragDrop to read.
        connect(lvw, &ListViewControl::OLEStartDrag, this, [lvw] { modListView::lvwDragSource = lvw; });
        connect(lvw, &ListViewControl::ColumnClick, this, [this, lvw](platform::ColumnHeader* column) {
            lvwMP3Files_ColumnClick(lvw, static_cast<std::int16_t>(column->Index()));
        });
    }
    connect(lvwMP3PlayList, &ListViewControl::OLEDragDrop, this, &frmMP3Browser::lvwMP3PlayList_OLEDragDrop);
}

void frmMP3Browser::Form_Load()
{
    if (modMain::frmMDIMain)
        setWindowIcon(modMain::frmMDIMain->windowIcon());
    // The playlist pane's visibility is fixed at load; the layout reads the same flag.
    bShowLocalPlaylist = modOptions::IsOptionOn(kOptions, u"BrowserPlaylist"_s);
    lvwMP3PlayList->setVisible(bShowLocalPlaylist);
    // Only browser windows count, whatever the captions of the others say.
    std::int16_t instance = 1;
    const platform::FormsCollection& forms = platform::loadedForms();
    for (int i = 0; i < forms.Count(); ++i) {
        QWidget* form = forms.Item(i);
        if (form != this && qobject_cast<frmMP3Browser*>(form))
            ++instance;
    }
    nBrowserInstance = instance;
    // Reads the window's coordinates only after nBrowserInstance is set, since profileName is
    // built from it.
    clsFormProfile().GetFormCoords(this, profileName());

    const std::int16_t width = modOptions::GetOptionInt16(kBrowser, u"BrowserWidth"_s);
    const std::int16_t height = modOptions::GetOptionInt16(kBrowser, u"BrowserHeight"_s);
    // A zero setting means none was saved, so the defaults are used.
    tree_.width = width == 0 ? BrowserPanes::kDefaultTreeWidth : width;
    tree_.height = height == 0 ? BrowserPanes::kDefaultTreeHeight : height;

    for (ListViewControl* lvw : {lvwMP3Files[0], lvwMP3Files[1], lvwMP3Files[2], lvwMP3PlayList})
        modListView::InitMP3LVWColumns(lvw);
    // Starts as a left press, so a fill made by code before any mouse press is not skipped.
    nTreeMouseButton = kLeftButton;
    Form_Resize();
}

QString frmMP3Browser::profileName() const { return kBrowser + QString::number(nBrowserInstance); }

void frmMP3Browser::resizeEvent(QResizeEvent* event)
{
    MDIChildForm::resizeEvent(event);
    Form_Resize();
}

void frmMP3Browser::Form_Resize()
{
    // The status bar spans the bottom of the window at its preferred height; the panes are laid
    // out in what remains above it.
    const int statusHeight = sbrStatusBar->sizeHint().height();
    sbrStatusBar->setGeometry(0, height() - statusHeight, width(), statusHeight);
    const BrowserPanes::Panes panes =
        BrowserPanes::LayOut(QSize(twips(width()), twips(height())), twips(statusHeight), tree_.width, tree_.height,
                             twips(picMethodContainer->height()), bShowLocalPlaylist);
    // The height the layout gave the tree is written back, so a height it adjusted is the one
    // later layouts, drags and the saved profile use.
    tree_.height = panes.tree.height();
    setTwips(picMP3Browser, panes.surface);
    // All three trees share one place; optMethod_Click makes only one of them visible.
    for (QWidget* tvw : std::initializer_list<QWidget*>{tvwMP3Browser, tvwDirBrowser, tvwPlaylistBrowser})
        setTwips(tvw, panes.tree);
    for (ListViewControl* lvw : lvwMP3Files)
        setTwips(lvw, panes.lists);
    setTwips(lvwMP3PlayList, panes.playList);
    // The strip takes its place and width from the layout but keeps its own height.
    setTwips(picMethodContainer, QRect(panes.methodStrip.topLeft(), QSize(panes.methodStrip.width(),
                                                                             twips(picMethodContainer->height()))));
    layOutMethodStrip();
}

// Worked example: a strip 300 pixels wide gives cells of 100; with a height of 20 a caption shows
// only if its text is at most 100 - 16 - 40 = 44 pixels wide, and otherwise the button keeps only
// its tooltip.
void frmMP3Browser::layOutMethodStrip()
{
    // Three equal cells, each a picture and its button; a caption shows where its cell has room.
    const int cell = picMethodContainer->width() / static_cast<int>(optMethod.size());
    const int height = picMethodContainer->height();
    for (std::size_t i = 0; i < optMethod.size(); ++i) {
        const int left = static_cast<int>(i) * cell;
        picMethod.at(i)->setGeometry(left, 0, kMethodIconSize, height);
        QRadioButton* option = optMethod.at(i);
        const bool fits = option->fontMetrics().horizontalAdvance(kMethodCaptions.at(i)) + 2 * height
                          <= cell - kMethodIconSize;
        option->setText(fits ? kMethodCaptions.at(i) : QString());
        // max keeps the width from going negative when a cell is narrower than its picture.
        option->setGeometry(left + kMethodIconSize, 0, std::max(0, cell - kMethodIconSize), height);
    }
}

bool frmMP3Browser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != picMP3Browser)
        return MDIChildForm::eventFilter(watched, event);
    switch (event->type()) {
    // A press anywhere on the surface starts a drag and a release ends it; both are consumed, so
    // the window never sees them.
    case QEvent::MouseButtonPress: bSplitterDrag = true; return true;
    case QEvent::MouseButtonRelease: bSplitterDrag = false; return true;
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Positions are passed on in twips, the unit the pane layout works in.
        picMP3Browser_MouseMove(twips(at.x()), twips(at.y()));
        return true;
    }
    default: return MDIChildForm::eventFilter(watched, event);
    }
}

// The layout is rebuilt from the current sizes so that the pointer is tested against the splitters
// as they stand now.
void frmMP3Browser::picMP3Browser_MouseMove(int x, int y)
{
    const int statusHeight = sbrStatusBar->sizeHint().height();
    const BrowserPanes::Panes panes =
        BrowserPanes::LayOut(QSize(twips(width()), twips(height())), twips(statusHeight), tree_.width, tree_.height,
                             twips(picMethodContainer->height()), bShowLocalPlaylist);
    if (!bSplitterDrag) {
        // While no button is down, only the cursor follows the pointer. The splitter kind found
        // here is kept, so a drag moves the splitter last hovered, wherever the pointer goes
        // during it.
        nSplitterPointer = BrowserPanes::PointerAt(x, y, panes);
        picMP3Browser->setCursor(cursorOf(nSplitterPointer));
        return;
    }
    // Dragged returns the new pane sizes; Form_Resize then places every pane from them.
    tree_ = BrowserPanes::Dragged(nSplitterPointer, x, y, panes.surface.size(), twips(picMethodContainer->height()),
                                  tree_);
    Form_Resize();
}

// at() throws for an index outside 0 to 2.
void frmMP3Browser::SelectMethod(std::int16_t nIndex)
{
    QRadioButton* option = optMethod.at(static_cast<std::size_t>(nIndex));
    // Checking a button shows its method; one checked already shows it again.
    if (option->isChecked())
        optMethod_Click(nIndex);
    else
        option->setChecked(true);
}

void frmMP3Browser::optMethod_Click(std::int16_t nIndex)
{
    nBrowseMethod = nIndex;
    // Each method shows only its own tree and its own track list.
    tvwMP3Browser->setVisible(nIndex == 0);
    tvwDirBrowser->setVisible(nIndex == 1);
    tvwPlaylistBrowser->setVisible(nIndex == 2);
    for (std::size_t i = 0; i < lvwMP3Files.size(); ++i)
        lvwMP3Files.at(i)->setVisible(static_cast<std::int16_t>(i) == nIndex);
    // Lets the panes just shown be drawn before a fill that may take a while.
    platform::yieldToEventLoop();
    setWindowTitle(CaptionBase(windowTitle()));
    modWindowBar::SetWindowTabCaption(*this, nMDITabNo);
    // Each method's tree is filled once per window; switching back to it later only shows it
    // again.
    bool& filled = bTreeFilled.at(static_cast<std::size_t>(nIndex));
    if (filled)
        return;
    filled = true;
    switch (nIndex) {
    case 0:
        modMP3Browser::FillTreeViewMP3(tvwMP3Browser);
        modMP3Browser::RestoreMP3BrowserNode(*this);
        break;
    case 1:
        // The last selected folder is reopened only when the tree's node-saving option is on.
        if (modOptions::IsOptionOn(kBrowserTree, u"NodeSave"_s)) {
            try {
                tvwDirBrowser->setSelectedFolder(clsProfile().GetINIString(QString(), u"MyComputer"_s, u"Folder"_s));
            } catch (...) {
                // A saved folder that is gone leaves the tree at its root, and the list empty.
                break;
            }
            // Selected by code, as a click would have: the window opens on the folder's tracks.
            tvwDirBrowser_FolderClick(tvwDirBrowser->SelectedFolder());
        }
        break;
    default:
        // Method 2: the playlist tree is filled from the profile's playlist folder, and its list
        // is the third track list.
        modMP3Browser::FillTreeViewPlaylist(tvwPlaylistBrowser, lvwMP3Files[2],
                                            clsProfile().GetINIString(QString(), kOptions, u"PlayListFolder"_s),
                                            modMain::dbCatalogue);
        break;
    }
}

// The final argument of each fill is the method number, which tells FillMP3ListViewControl what
// kind of selection it is given.
void frmMP3Browser::tvwMP3Browser_NodeClick(platform::Node* node)
{
    if (nTreeMouseButton == kLeftButton)
        modMP3Browser::FillMP3ListViewControl(node, shownList(), filDirBrowser, 0);
}

void frmMP3Browser::tvwDirBrowser_FolderClick(const platform::FolderTreeItem& folder)
{
    if (nTreeMouseButton == kLeftButton)
        modMP3Browser::FillMP3ListViewControl(folder, shownList(), filDirBrowser, 1);
}

void frmMP3Browser::tvwPlaylistBrowser_NodeClick(platform::Node* node)
{
    if (nTreeMouseButton == kLeftButton)
        modMP3Browser::FillMP3ListViewControl(node, shownList(), filDirBrowser, 2);
}

// A collapsed playlist node refills the list, unless bPreventCollapseRefresh is set.
void frmMP3Browser::tvwPlaylistBrowser_Collapse(platform::Node* node)
{
    if (!bPreventCollapseRefresh)
        modMP3Browser::FillMP3ListViewControl(node, shownList(), filDirBrowser, 2);
}

void frmMP3Browser::lvwMP3Files_ColumnClick(ListViewControl* lvw, std::int16_t nColumn)
{
    clsListView().SortLVWColumn(lvw, nColumn);
    // Only the track lists' sort order is saved; sorting the local playlist leaves the profile
    // alone.
    if (lvw == lvwMP3PlayList)
        return;
    // The header passed to Item is SortKey() + 1, and its key is what gets saved.
    clsProfile().SetINIString(QString(), kBrowser, u"SortOrder"_s,
                              lvw->ColumnHeaders().Item(lvw->SortKey() + 1)->Key());
}

void frmMP3Browser::lvwMP3PlayList_OLEDragDrop()
{
    // Adds the rows of the list the drag started from to the local playlist, by way of the
    // temporary list file.
    shellHooks().AddToPlaylist(modListView::lvwDragSource, lvwMP3PlayList, kFalse, modWorkFiles::cTempListFile,
                               kTrue);
}

void frmMP3Browser::closeEvent(QCloseEvent* event)
{
    // The settings are saved before the base class handles the close.
    Form_Unload();
    MDIChildForm::closeEvent(event);
}

void frmMP3Browser::Form_Unload()
{
    const clsProfile profile;
    clsFormProfile().SetFormCoords(this, profileName());
    profile.SetINIString(QString(), kBrowser, u"BrowserWidth"_s, QString::number(tree_.width));
    // The tree's height is saved only while the local playlist is shown.
    if (bShowLocalPlaylist)
        profile.SetINIString(QString(), kBrowser, u"BrowserHeight"_s, QString::number(tree_.height));
    const clsTreeView trees;
    trees.SetTVWProfile(tvwMP3Browser);
    // With no folder selected the saved one stays what it was.
    try {
        profile.SetINIString(QString(), u"MyComputer"_s, u"Folder"_s, tvwDirBrowser->SelectedFolder().FullPath());
    } catch (...) {
    }
    const clsListView lists;
    for (ListViewControl* lvw : {lvwMP3Files[0], lvwMP3Files[1], lvwMP3Files[2], lvwMP3PlayList})
        lists.SetLVWProfile(lvw);
    // Each list's profile is saved above before the lists are cleared.
    for (ListViewControl* lvw : lvwMP3Files)
        lists.LVWClear(lvw, kTrue, kTrue);
    trees.TVWClear(tvwMP3Browser, kTrue, kTrue);
    clsForms().UnloadForm(this, kFalse, kTrue);
}

// Order matters: Form_Load counts the other browser windows and reads this one's coordinates after
// LoadForm and before the frame is shown, and the method is selected only once the window and its
// tab exist.
void OpenMP3Browser()
{
    auto* frm = new frmMP3Browser;
    QMdiSubWindow* frame = modMain::frmMDIMain->mdiArea->addSubWindow(frm);
    clsForms().LoadForm(frm, clsForms::kModeLoading, kTrue);
    frm->Form_Load();
    frame->show();
    platform::yieldToEventLoop();
    modWindowBar::AddWindowTab(*frm);
    std::int16_t method = modOptions::GetOptionInt16(u"Options"_s, u"BrowseMethod"_s);
    // A method the options window never writes opens the one a new program starts with.
    if (method < 0 || method > 2)
        method = kDefaultMethod;
    // A method already checked is shown again rather than ignored (see SelectMethod).
    frm->SelectMethod(method);
}

void FillBrowserWindowList(QWidget* frm, platform::Node* node, const QString& cFolder, platform::ListViewControl* lvw,
                           std::int16_t nMethod)
{
    // Raises when the form is not a browser window.
    auto* browser = qobject_cast<frmMP3Browser*>(frm);
    if (!browser)
        platform::raiseError(platform::kErrObjectNotSet, u"Jubilox"_s);
    // For the folder method the folder is rebuilt from its path, and the node argument is not
    // used.
    if (nMethod == 1)
        modMP3Browser::FillMP3ListViewControl(platform::FolderTreeItem(browser->tvwDirBrowser, cFolder), lvw,
                                              browser->filDirBrowser, nMethod);
    else
        modMP3Browser::FillMP3ListViewControl(node, lvw, browser->filDirBrowser, nMethod);
}
