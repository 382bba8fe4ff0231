#pragma once

#include "RefreshTestSupport.h"
#include "app/library/frmMP3PlayList.h"
#include "app/library/modMP3Playlist.h"
#include "app/shell/modZephloLink.h"
#include "platform/files/AppFolder.h"
#include "platform/testing/ScriptedFileDialogPresenter.h"
#include "platform/testing/TestPlayer.h"
#include "platform/ui/FormFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <memory>

namespace playlisttest {

using namespace refreshtest;
using platform::ListItem;
using platform::ListViewControl;
using platform::testing::TestPlayer;

// The main window over a catalogue, the playlist windows the program opens, and a test player
// whose program file the settings name.
class PlaylistFixture : public RefreshFixture {
protected:
    void SetUp() override
    {
        RefreshFixture::SetUp();
        ASSERT_TRUE(playerFolder_.isValid());
        setting(u"Options"_s, u"PlayerEXE"_s, playerFolder_.filePath(u"zephlo"_s));
        setting(u"Options"_s, u"PlayListFolder"_s, music());
    }

    void TearDown() override
    {
        // The player-playlist window is closed as the main window's close would close it.
        setting(u"Options"_s, u"ZephloPlaylist"_s, u"0"_s);
        modMain::frmMDIMain->mdiArea->closeAllSubWindows();
        platform::testing::flushDeletes();
        player_.reset();
        RefreshFixture::TearDown();
    }

    TestPlayer& startPlayer(const QStringList& list = {})
    {
        player_ = std::make_unique<TestPlayer>(TestPlayer::Setup{});
        EXPECT_TRUE(player_->waitRegistered());
        player_->setPlaylist(list);
        return *player_;
    }
    // The player keeps its list in the data folder, as every file of the user's.
    static QString playerListFile() { return platform::applicationFilePath(u"zephlo.m3u"_s); }

    // A playlist file of the test's bytes in the music tree.
    QString m3u(const QString& relative, const QByteArray& bytes)
    {
        const QString file = music(relative);
        write(file, bytes);
        return file;
    }

    static QStringList keys(ListViewControl* lvw)
    {
        QStringList found;
        for (std::int32_t row = 1; row <= lvw->ListItems().Count(); ++row)
            found.append(lvw->ListItems().Item(row)->Key());
        return found;
    }
    // Column c of every row (1: the row's text).
    static QStringList texts(ListViewControl* lvw, int column)
    {
        QStringList found;
        for (std::int32_t row = 1; row <= lvw->ListItems().Count(); ++row) {
            const ListItem* item = lvw->ListItems().Item(row);
            found.append(column == 1 ? item->Text() : item->SubItems(column - 1));
        }
        return found;
    }
    static QStringList tags(ListViewControl* lvw)
    {
        QStringList found;
        for (std::int32_t row = 1; row <= lvw->ListItems().Count(); ++row)
            found.append(lvw->ListItems().Item(row)->Tag());
        return found;
    }
    // A row for the path after the list's rows, as a drop would add it.
    static void lvwAdd(ListViewControl* lvw, const QString& cPath)
    {
        const std::int32_t row = lvw->ListItems().Count() + 1;
        ListItem* item = lvw->ListItems().Add(0, u"added"_s + QString::number(row), QFileInfo(cPath).fileName());
        item->setTag(cPath);
    }
    static void select(ListViewControl* lvw, std::initializer_list<int> rows)
    {
        for (const int row : rows)
            lvw->ListItems().Item(row)->setSelected(true);
    }
    static QString fileText(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : u"<no file>"_s;
    }
    static QString lines(const QStringList& paths) { return paths.join(u"\r\n"_s) + u"\r\n"_s; }

    // A search window's list with rows for the paths, focused, so that it is the active list.
    ListViewControl* searchList(const QStringList& paths)
    {
        auto* form = makeChild(u"frmMP3Search"_s, u"Search"_s);
        ListViewControl* lvw = trackList(form, u"lvwMP3Search"_s);
        statusBar(form);
        showChild(form);
        for (qsizetype row = 0; row < paths.size(); ++row) {
            ListItem* item = lvw->ListItems().Add(0, TrackListColumns::CatalogueRowKey(std::int32_t(row + 1)),
                                                  QFileInfo(paths[row]).fileName());
            item->setTag(paths[row]);
            item->setSubItems(TrackListColumns::kFullName - 1, paths[row]);
        }
        activate(lvw);
        return lvw;
    }

    // Makes the list's window the active child window and the list its active control.
    static void activate(ListViewControl* lvw)
    {
        QWidget* form = platform::formOf(lvw);
        modMain::frmMDIMain->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
        focus(lvw);
    }

    frmMP3PlayList* openPlaylist(const QString& file)
    {
        frmMP3PlayList* frm = modMP3Playlist::OpenMP3Playlist(file, kFalse);
        EXPECT_NE(frm, nullptr);
        activate(frm->lvwMP3PlayList);
        return frm;
    }

    QTemporaryDir playerFolder_;
    std::unique_ptr<TestPlayer> player_;
    platform::testing::ScriptedFileDialogPresenter dialogs_;
};

} // namespace playlisttest

namespace playlisttest {

// A double click on the row as the user makes it: press, release, press again as a double click,
// release, in the middle of the row.
inline void doubleClick(platform::ListViewControl* lvw, int row)
{
    const QPoint at = lvw->visualRect(lvw->model()->index(row - 1, 0)).center();
    QWidget* viewport = lvw->viewport();
    const QPointF local(at);
    const QPointF global(viewport->mapToGlobal(at));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                    QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, local, global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    }
    QCoreApplication::processEvents();
}

} // namespace playlisttest
