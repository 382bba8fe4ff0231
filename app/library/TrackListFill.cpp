/*
 * Fills a browser's track list from what its trees select. Both FillMP3ListViewControl overloads
 * go through fillSelection, which locks redrawing and picks the source by nMethod: a catalogue
 * query built from the node, a folder query, or a playlist. It then sorts the list and updates the
 * caption and totals. FillLVWFromSQL does the row work for catalogue queries: it maps each list
 * column to the recordset field of the same key and adds one row per record. RestoreMP3BrowserNode
 * replays the tree's saved node through the same path.
 */
#include "app/library/TrackListFill.h"

#include "app/library/FolderQuery.h"
#include "app/library/NodeQuery.h"
#include "app/library/PlaylistTree.h"
#include "app/library/frmMP3Browser.h"
#include "app/library/modGeneral.h"
#include "app/shell/MDIChildForm.h"
#include "app/shell/ShellHooks.h"
#include "app/shell/TrackListColumns.h"
#include "app/shell/modListView.h"
#include "app/shell/modMain.h"
#include "common/clsListView.h"
#include "common/clsMessage.h"
#include "common/clsMouse.h"
#include "common/clsObject.h"
#include "common/clsTreeView.h"
#include "dialogs/progress/clsProgress.h"
#include "ledra/clsLedraRecordSet.h"
#include "platform/core/CurrentError.h"
#include "platform/core/EventLoop.h"
#include "platform/core/RuntimeError.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FolderTreeItem.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/Node.h"
#include "platform/ui/TreeViewControl.h"
#include "platform/ui/WindowUpdateLock.h"

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;
using platform::ListViewControl;

namespace modMP3Browser {

namespace {

const QString kSource = u"Jubilox"_s;
// The yield interval handed to StepProgressbar, copied fresh for every step.
constexpr std::int32_t kStepsPerYield = 200;

void noteError() { platform::CurrentError::setFromException(std::current_exception(), kSource); }

// The detail of the caption of lvw's window, and its tab with it.
void showCaptionDetail(ListViewControl* lvw, const QString& cDetail)
{
    if (auto* form = qobject_cast<MDIChildForm*>(platform::formOf(lvw)))
        form->SetCaptionDetail(cDetail);
}

// A list filled afresh is never left sorted by the shuffle key: it shows its rows in their
// running order then.
void sortAfterFill(ListViewControl* lvw)
{
    // Sort keys are zero-based column indexes, hence the - 1 on the one-based column constants.
    if (lvw->SortKey() == TrackListColumns::kRandom - 1)
        lvw->setSortKey(TrackListColumns::kNo - 1);
    lvw->setSortOrder(0);
    lvw->setSorted(true);
}

const platform::Node& need(const platform::Node* node)
{
    // Raises, so a caller that needs a node never dereferences null; fillSelection catches and
    // reports the raise.
    if (!node)
        platform::raiseError(platform::kErrObjectNotSet, kSource);
    return *node;
}

// Fills lvw by the method from a tree node or a folder's path; the caption's detail and the
// totals follow what the list shows whatever happens on the way.
void fillSelection(const platform::Node* node, const QString& cFolder, ListViewControl* lvw,
                   FileListBox& filDirBrowser, std::int16_t nMethod)
{
    const clsListView lists;
    // Records whether this call took the lock, so that only this call undoes it and at most once.
    // The catch clears it before the unlock that follows the try.
    bool locked = false;
    QString detail;
    try {
        if (!lvw)
            platform::raiseError(platform::kErrObjectNotSet, kSource);
        locked = platform::lockWindowUpdate(lvw->hWnd());
        // Sorting is off while the rows go in and is turned back on once by sortAfterFill. When
        // the fill raises, sortAfterFill is skipped and the list stays unsorted.
        lvw->setSorted(false);
        switch (nMethod) {
        case 0: {
            // need runs before node->Parent, so a null node raises instead of being dereferenced.
            // The parent's text is empty for a top-level node.
            detail = need(node).Text();
            const platform::Node* parent = node->Parent();
            // Called with bLock false because this method already holds the lock, and the callee's
            // own unlock would end it early.
            FillLVWFromSQL(BuildMP3BrowserSQL(node->Key(), node->Text(), parent ? parent->Text() : QString(),
                                              modMain::dbCatalogue),
                           lvw, kFalse);
            break;
        }
        case 1: {
            detail = cFolder;
            const QString sql = BuildMyComputerSQL(cFolder, filDirBrowser);
            // The query told the user why it failed; a fill would only say it again.
            if (sql.isEmpty())
                lists.LVWClear(lvw, kTrue, kFalse);
            else
                FillLVWFromSQL(sql, lvw, kFalse);
            break;
        }
        case 2:
            detail = need(node).Text();
            if (node->Image() == u"Playlist"_s)
                shellHooks().OpenPlaylist(lvw, PlaylistNodePath(node->Key()), kFalse, kTrue, kFalse, kTrue);
            else
                lists.LVWClear(lvw, kTrue, kFalse);
            break;
        // An unknown nMethod raises into the catch below, which reports it and empties the list.
        default: platform::raiseError(platform::kErrInvalidCall, kSource);
        }
        sortAfterFill(lvw);
    } catch (...) {
        if (locked)
            platform::lockWindowUpdate(0);
        locked = false;
        noteError();
        clsMessage().MsgSysError(u"FillMP3ListViewControl"_s);
        // What the list held before is no answer to this selection.
        if (lvw)
            lists.LVWClear(lvw, kFalse, kFalse);
    }
    if (locked)
        platform::lockWindowUpdate(0);
    // The caption and totals are updated after a caught error too, since the catch does not
    // return.
    if (!lvw)
        return;
    showCaptionDetail(lvw, detail);
    modGeneral::ShowTrackTime(lvw);
}

} // namespace

void FillMP3ListViewControl(const platform::Node* node, ListViewControl* lvw, FileListBox& filDirBrowser,
                            std::int16_t nMethod)
{
    fillSelection(node, QString(), lvw, filDirBrowser, nMethod);
}

void FillMP3ListViewControl(const platform::FolderTreeItem& folder, ListViewControl* lvw, FileListBox& filDirBrowser,
                            std::int16_t nMethod)
{
    // A folder has no node. Its path serves as both the caption detail and the folder query's
    // input.
    fillSelection(nullptr, folder.FullPath(), lvw, filDirBrowser, nMethod);
}

void FillLVWFromSQL(const QString& cSQL, ListViewControl* lvw, platform::Flag bLock)
{
    const clsMouse mouse;
    const clsProgress progress;
    const clsLedraRecordSet sets;
    bool shown = false;
    bool locked = false;
    // Declared outside the try so that the catch can close it after a partial read.
    platform::Recordset rs;
    mouse.HourGlassOn(kTrue);
    try {
        if (!lvw)
            platform::raiseError(platform::kErrObjectNotSet, kSource);
        // Pending events are let through after the list is emptied and before the query opens.
        clsListView().LVWClear(lvw, kTrue, kFalse);
        platform::yieldToEventLoop();
        if (platform::isSet(bLock))
            locked = platform::lockWindowUpdate(lvw->hWnd());
        rs = modMain::dbCatalogue.OpenRecordset(cSQL, platform::DbOpen::kDynaset);
        const std::int32_t count = sets.RSCount(rs);
        if (platform::isSet(modGeneral::UseProgressBar(count))) {
            progress.ShowProgressBar(modMain::MainWindowHandle(), u"Loading Tracks"_s,
                                     u"Please Wait: Loading information for "_s + QString::number(count)
                                         + u" tracks!"_s,
                                     kTrue);
            shown = true;
        }
        QList<platform::Field> fields;
        qsizetype fullNameColumn = -1;
        // Columns 1 to nLVWFieldCount are matched by header key to recordset fields. fields[0]
        // feeds the row's text and fields[i] feeds subitem i. With FullName as the seventh header,
        // for example, fullNameColumn is 6 and the path goes into subitem 6.
        for (std::int16_t column = 1; column <= modListView::nLVWFieldCount; ++column) {
            const QString key = lvw->ColumnHeaders().Item(column)->Key();
            if (key.compare(u"FullName"_s, Qt::CaseInsensitive) == 0)
                fullNameColumn = column - 1;
            fields.append(rs.Fields(key));
        }
        const platform::Field fullName = rs.Fields(u"FullName"_s);
        const platform::Field id = rs.Fields(u"MP3ID"_s);
        clsProgress stepper;
        std::int32_t row = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            if (shown) {
                std::int32_t yieldEvery = kStepsPerYield;
                stepper.StepProgressbar(count, yieldEvery);
                if (progress.GetProgressCancel() != 0)
                    break;
            }
            ++row;
            platform::ListItem* item = lvw->ListItems().Add(0, TrackListColumns::CatalogueRowKey(row),
                                                            fields.front().Value().toString());
            // The path once for the tag and its column: the longest text of a row, held once.
            const QString path = fullName.Value().toString();
            item->setTag(path);
            for (qsizetype column = 1; column < fields.size(); ++column)
                item->setSubItems(static_cast<int>(column),
                                  column == fullNameColumn ? path : fields[column].Value().toString());
            // These are written after the field columns, so they win over any field column at the
            // same index.
            item->setSubItems(TrackListColumns::kNo - 1, TrackListColumns::RunningNumber(row, count));
            item->setSubItems(TrackListColumns::kMP3ID - 1, id.Value().toString());
            item->setSubItems(TrackListColumns::kRandom - 1, u"0"_s);
        }
        // Reached after a cancel too, so the rows read so far get selected, the recordset is
        // closed and the columns are sized.
        clsListView().SelectLVWRows(lvw, 1, 1, 2, kTrue, kTrue);
        sets.RSClose(rs);
        modGeneral::AutoSizeLVWColumns(lvw);
        if (locked)
            platform::lockWindowUpdate(0);
        if (shown)
            progress.KillProgressBar();
        mouse.HourGlassOff();
    } catch (...) {
        if (locked)
            platform::lockWindowUpdate(0);
        noteError();
        sets.RSClose(rs);
        clsMessage().MsgSysError(u"FillLVWFromSQL"_s);
        if (shown)
            progress.KillProgressBar();
    }
}

void RestoreMP3BrowserNode(frmMP3Browser& frm)
{
    // Any error raised here ends the restore without a message.
    try {
        const QString key = clsTreeView().GetTVWProfile(frm.tvwMP3Browser, kFalse);
        // An empty profile key means no node was saved, so the method returns before touching the
        // tree or the list.
        if (key.isEmpty())
            return;
        const platform::Node* node = frm.tvwMP3Browser->Nodes().Item(key);
        // The window's own list: the window being shown need not be the active one.
        ListViewControl* lvw = modListView::GetFormLVW(u"lvwMP3Files"_s, QString(), kFalse, &frm);
        if (!lvw)
            return;
        FillMP3ListViewControl(node, lvw, frm.filDirBrowser, 0);
        clsObject().SetObjFocus(frm.tvwMP3Browser);
    } catch (...) {
    }
}

} // namespace modMP3Browser
