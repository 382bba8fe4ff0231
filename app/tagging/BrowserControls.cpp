/*
 * Looks up the controls of the main window's active child window by object name, and turns a
 * missing one into the "object not set" runtime error raised under the modFileTasks source. Each
 * finder passes its result through required, so callers get a control that exists or the error.
 */
#include "app/tagging/BrowserControls.h"

#include "app/shell/frmMDIMain.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/FolderTreeControl.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/TreeViewControl.h"
#include "platform/ui/WindowHandle.h"

using namespace Qt::StringLiterals;

namespace BrowserControls {

namespace {

const QString kSource = u"modFileTasks"_s;

template <typename Control>
Control& required(Control* control)
{
    if (control == nullptr)
        platform::raiseError(platform::kErrObjectNotSet, kSource);
    return *control;
}

} // namespace

QWidget* ActiveBrowser() { return &required(platform::activeMdiChild(modMain::frmMDIMain.data())); }

platform::FolderTreeControl& DirBrowser(QWidget* frm)
{
    return required(frm->findChild<platform::FolderTreeControl*>(u"tvwDirBrowser"_s));
}

platform::TreeViewControl& PlaylistBrowser(QWidget* frm)
{
    return required(frm->findChild<platform::TreeViewControl*>(u"tvwPlaylistBrowser"_s));
}

platform::ListViewControl& TrackList(QWidget* frm)
{
    // The list comes through modListView's GetFormLVW rather than findChild; a null from it fails
    // like the others.
    return required(modListView::GetFormLVW(u"lvwMP3Files"_s, QString(), platform::kFalse, frm));
}

std::int32_t OwnerHandle(QWidget* frm)
{
    // A null frm, as DeleteFolder passes when no child window is active, falls back to the main
    // window's handle.
    return frm != nullptr ? platform::windowHandle(frm) : modMain::MainWindowHandle();
}

} // namespace BrowserControls
