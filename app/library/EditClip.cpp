#include "app/library/EditClip.h"

#include "app/library/PathListFile.h"
#include "app/library/TrackListExport.h"
#include "app/library/modGeneral.h"
#include "app/library/modMP3Playlist.h"
#include "app/library/modWorkFiles.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/frmMDIMain.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "app/shell/modZephloLink.h"
#include "common/clsFile.h"
#include "common/clsListView.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/ListViewControl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::ListViewControl;

namespace EditClip {

QString cClipMode;

namespace {

const QString kPlaylistList = u"lvwMP3PlayList"_s;

// The control Edit acts on in the active child window: its focused control, or its active track
// list when the focus is on a list or has gone. The busy pointer of a long task disables the
// windows and takes the focus from a list, so a list is known by having been focused last.
QWidget* activeControl()
{
    QWidget* child = platform::activeMdiChild(modMain::frmMDIMain);
    if (!child)
        return nullptr;
    QWidget* focused = child->focusWidget();
    if (focused && !qobject_cast<ListViewControl*>(focused))
        return focused;
    return modListView::GetActiveLVW();
}

bool isPlaylistList(const QWidget* control)
{
    return control->objectName().compare(kPlaylistList, Qt::CaseInsensitive) == 0;
}

// The paths a copy of the selected rows must have written: those of files that still exist.
QStringList selectedExistingPaths(ListViewControl* lvw)
{
    QStringList paths;
    const clsFile files;
    for (std::int32_t row = 1; row <= lvw->ListItems().Count(); ++row) {
        const platform::ListItem* item = lvw->ListItems().Item(row);
        if (item->Selected() && platform::isSet(files.IsExistingFile(item->Tag(), kFalse)))
            paths.append(item->Tag());
    }
    return paths;
}

void copyRows(ListViewControl* lvw, const QString& cMode)
{
    modMP3Browser::OutputLVWToM3UFile(lvw, kFalse, modWorkFiles::cClipFile, kTrue);
    if (cMode != u"x"_s || !isPlaylistList(lvw) || platform::formOf(lvw) == modZephloLink::GetZephloPlaylistForm())
        return;
    // An export that failed or was cancelled leaves the rows where they are: they would be lost.
    if (readPathList(modWorkFiles::cClipFile) != selectedExistingPaths(lvw))
        return;
    clsListView().LVWRemoveItems(lvw, kTrue);
    modGeneral::ShowTrackTime(lvw);
}

void copyText(QWidget* control, const QString& cMode)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const bool cut = cMode == u"x"_s;
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        clipboard->setText(line->selectedText());
        if (cut && line->hasSelectedText())
            line->insert(QString());
    } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
        QTextCursor cursor = text->textCursor();
        clipboard->setText(cursor.selectedText());
        if (cut)
            cursor.removeSelectedText();
        text->setTextCursor(cursor);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        QTextCursor cursor = plain->textCursor();
        clipboard->setText(cursor.selectedText());
        if (cut)
            cursor.removeSelectedText();
        plain->setTextCursor(cursor);
    }
}

void pasteText(QWidget* control)
{
    const QString text = QGuiApplication::clipboard()->text();
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->insert(text);
    else if (auto* edit = qobject_cast<QTextEdit*>(control))
        edit->textCursor().insertText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->textCursor().insertText(text);
}

} // namespace

void EditCopy(const QString& cMode)
{
    try {
        cClipMode = cMode;
        QWidget* control = activeControl();
        if (!control)
            return;
        if (auto* lvw = qobject_cast<ListViewControl*>(control))
            copyRows(lvw, cMode);
        else
            copyText(control, cMode);
    } catch (...) {
    }
}

void EditPaste()
{
    try {
        if (cClipMode.isEmpty())
            return;
        QWidget* control = activeControl();
        if (!control)
            return;
        if (auto* lvw = qobject_cast<ListViewControl*>(control)) {
            if (isPlaylistList(lvw))
                modMP3Playlist::AddToPlaylist(nullptr, lvw, kFalse, modWorkFiles::cClipFile, kFalse);
            return;
        }
        pasteText(control);
    } catch (...) {
    }
}

void InstallHooks()
{
    shellHooks().EditCopy = EditCopy;
    shellHooks().EditPaste = EditPaste;
}

} // namespace EditClip
