#pragma once

#include "app/shell/MDIChildForm.h"

namespace platform {
class ListViewControl;
class PanelStatusBar;
} // namespace platform

class QCloseEvent;

// A playlist window: one playlist as a track list that takes dropped rows, with its totals in
// the status bar. Its caption's detail is "New", the file it shows, or, for the player's own
// list, PlayerListDetail of that file, which makes it the player-playlist window.
class frmMP3PlayList : public MDIChildForm {
    Q_OBJECT

public:
    explicit frmMP3PlayList(QWidget* parent = nullptr);

    platform::ListViewControl* lvwMP3PlayList;
    platform::PanelStatusBar* sbrStatusBar;

    static QString PlayerListDetail(const QString& cFile);
    // The file the caption names, the player's list file included; empty for a new list.
    QString CaptionFile() const;
    // True while the caption marks the window as showing the player's own list.
    bool ShowsPlayerList() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void lvwMP3PlayList_DblClick();
    void lvwMP3PlayList_MouseUp(int Button);
    void lvwMP3PlayList_OLEDragDrop();
    void lvwMP3PlayList_OLEStartDrag();
};
