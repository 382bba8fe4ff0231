#pragma once

#include "RefreshTestSupport.h"
#include "app/library/frmMP3Browser.h"
#include "app/library/modMP3Browser.h"
#include "platform/testing/TestForm.h"
#include "platform/ui/FormLifetime.h"
#include "platform/ui/ListViewControl.h"
#include "platform/ui/Node.h"
#include "platform/ui/PanelStatusBar.h"
#include "platform/ui/TreeViewControl.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace browsertest {

using namespace refreshtest;
using platform::ListViewControl;
using platform::Node;

// The main window and its catalogue, with browser windows opened as the program opens them.
class BrowserFixture : public RefreshFixture {
protected:
    void TearDown() override
    {
        for (QMdiSubWindow* frame : modMain::frmMDIMain->mdiArea->subWindowList())
            platform::unloadForm(frame->widget());
        platform::testing::flushDeletes();
        RefreshFixture::TearDown();
    }

    // A catalogue row of folder /m with the given fields; the track's title is its file's name
    // unless given.
    static void addTrack(const QString& name, const QList<std::pair<QString, QVariant>>& fields)
    {
        platform::Recordset rs = modMain::dbCatalogue.OpenRecordset(u"MP3Files"_s);
        rs.AddNew();
        rs.Fields(u"FullName"_s).setValue(QString(u"/m/"_s + name));
        rs.Fields(u"FileName"_s).setValue(name);
        rs.Fields(u"Folder"_s).setValue(u"/m"_s);
        rs.Fields(u"Track"_s).setValue(name);
        rs.Fields(u"Playlist"_s).setValue(false);
        for (const auto& [column, value] : fields)
            rs.Fields(column).setValue(value);
        rs.Update();
        rs.Close();
    }

    // A new browser window on method nMethod, as File > New Browser opens it.
    static frmMP3Browser* openBrowser(const QString& method)
    {
        setting(u"Options"_s, u"BrowseMethod"_s, method);
        OpenMP3Browser();
        QMdiSubWindow* frame = modMain::frmMDIMain->mdiArea->subWindowList().constLast();
        return qobject_cast<frmMP3Browser*>(frame->widget());
    }

    // The node of the tree whose text is `text`; nothing when there is none.
    static Node* nodeOf(platform::TreeViewControl* tree, const QString& text)
    {
        for (std::int32_t index = 1; index <= tree->Nodes().Count(); ++index)
            if (tree->Nodes().Item(index)->Text() == text)
                return tree->Nodes().Item(index);
        return nullptr;
    }

    // One column of the rows, in list order; column 1 is the row's text.
    static QStringList texts(ListViewControl* lvw, int column)
    {
        QStringList found;
        for (std::int32_t row = 1; row <= lvw->ListItems().Count(); ++row) {
            const platform::ListItem* item = lvw->ListItems().Item(row);
            found.append(column == 1 ? item->Text() : item->SubItems(column - 1));
        }
        return found;
    }
    // The rows' texts in the order the list shows them, sorted as it is.
    static QStringList shownTexts(ListViewControl* lvw)
    {
        QStringList found;
        for (int row = 0; row < lvw->model()->rowCount(); ++row)
            found.append(lvw->model()->index(row, 0).data().toString());
        return found;
    }

    static QString panel(frmMP3Browser* frm, const QString& key) { return frm->sbrStatusBar->panel(key)->text(); }

    QStringList reportedProcedures() const
    {
        QStringList procedures;
        for (const platform::MessageBoxRequest& box : boxes_.boxes)
            procedures.append(box.text.section(u" from "_s, -1));
        return procedures;
    }
};

} // namespace browsertest
