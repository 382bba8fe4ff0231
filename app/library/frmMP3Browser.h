#pragma once

#include "app/library/BrowserPanes.h"
#include "app/library/FileListBox.h"
#include "app/shell/MDIChildForm.h"

#include <QHash>
#include <QIcon>
#include <QString>

#include <array>
#include <cstdint>

class QLabel;
class QRadioButton;

namespace platform {
class FolderTreeControl;
class FolderTreeItem;
class ListViewControl;
class Node;
class PanelStatusBar;
class TreeViewControl;
} // namespace platform

// The browser window: a navigation tree on the left, its track list on the right and, when the
// settings ask for it, a local playlist pane along the bottom. Three browse methods, each with
// its own tree and list: 0 the catalogue tree, 1 the disk's folders, 2 the playlists. Other
// parts of the program find its controls by name.
class frmMP3Browser : public MDIChildForm {
    Q_OBJECT
    Q_PROPERTY(bool bPreventCollapseRefresh MEMBER bPreventCollapseRefresh)

public:
    explicit frmMP3Browser(QWidget* parent = nullptr);
    ~frmMP3Browser() override;

    // The window's load, once it sits in the main window: its number among the open browser
    // windows and the place saved under that number.
    void Form_Load();
    // Selects the method button nIndex (0 to 2), as a click does, and shows that method.
    void SelectMethod(std::int16_t nIndex);

    std::int16_t BrowserInstance() const { return nBrowserInstance; }
    std::int16_t BrowseMethod() const { return nBrowseMethod; }
    // The tree's size in twips, as the splitters leave it.
    BrowserPanes::TreeSize TreeSize() const { return tree_; }

    // While true, collapsing a playlist tree node does not refill the track list.
    bool bPreventCollapseRefresh = false;

    platform::TreeViewControl* tvwMP3Browser;
    platform::FolderTreeControl* tvwDirBrowser;
    platform::TreeViewControl* tvwPlaylistBrowser;
    std::array<platform::ListViewControl*, 3> lvwMP3Files{};
    platform::ListViewControl* lvwMP3PlayList;
    QWidget* picMP3Browser;
    QWidget* picMethodContainer;
    std::array<QRadioButton*, 3> optMethod{};
    std::array<QLabel*, 3> picMethod{};
    platform::PanelStatusBar* sbrStatusBar;
    FileListBox filDirBrowser;
    QHash<QString, QIcon> imlSmallIcons;

    // The design size, which a new window's frame takes when no place is saved.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Resize();
    void layOutMethodStrip();
    void Form_Unload();
    void buildControls();
    void connectEvents();
    // Shows method nIndex: its tree and its list; a method's tree is filled the first time it
    // shows.
    void optMethod_Click(std::int16_t nIndex);
    void picMP3Browser_MouseMove(int x, int y);
    platform::ListViewControl* shownList() const { return lvwMP3Files.at(static_cast<std::size_t>(nBrowseMethod)); }
    void tvwMP3Browser_NodeClick(platform::Node* node);
    void tvwDirBrowser_FolderClick(const platform::FolderTreeItem& folder);
    void tvwPlaylistBrowser_NodeClick(platform::Node* node);
    void tvwPlaylistBrowser_Collapse(platform::Node* node);
    void lvwMP3Files_ColumnClick(platform::ListViewControl* lvw, std::int16_t nColumn);
    void lvwMP3PlayList_OLEDragDrop();
    // The form profile's name of this window's place.
    QString profileName() const;

    bool bSplitterDrag = false;
    int nTreeMouseButton = 1;
    std::int16_t nBrowserInstance = 0;
    bool bShowLocalPlaylist = false;
    std::int16_t nBrowseMethod = 0;
    std::array<bool, 3> bTreeFilled{};
    std::int16_t nSplitterPointer = 0;
    BrowserPanes::TreeSize tree_{BrowserPanes::kDefaultTreeWidth, BrowserPanes::kDefaultTreeHeight};
};

// Opens a new browser window, on the method the settings ask for.
void OpenMP3Browser();

// The browser window frm's list lvw filled from its tree of method nMethod: with the node of
// the catalogue or playlist tree, or with the folder cFolder of its folder tree (see
// FillMP3ListViewControl). A window that is no browser window raises error 91.
void FillBrowserWindowList(QWidget* frm, platform::Node* node, const QString& cFolder, platform::ListViewControl* lvw,
                           std::int16_t nMethod);
