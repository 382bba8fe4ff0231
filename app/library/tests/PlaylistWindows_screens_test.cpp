/*
 * Saves screenshots of the main window showing two playlist windows: one opened from a playlist
 * file in the music tree, and the player-playlist window filled from a test player. SetUp sizes
 * the main window and catalogues five tagged tracks. Each test builds its window, maximises it
 * inside the main window and calls save, which writes the screen and skips the test when no
 * screens folder is set.
 */
#include "PlaylistTestSupport.h"
#include "app/library/modMP3Refresh.h"
#include "platform/testing/Screens.h"

#include <QImage>
#include <QMdiSubWindow>

using namespace playlisttest;

namespace {

class PlaylistWindowsScreens : public PlaylistFixture {
protected:
    void SetUp() override
    {
        PlaylistFixture::SetUp();
        // A fixed size, so that every run's screenshots have the same layout.
        modMain::frmMDIMain->resize(1100, 600);
        const char* const artists[] = {"Aurora Fields", "The Quiet Harbour", "Nils Berg", "Lumen Choir",
                                       "Copper Street"};
        for (int row = 0; row < 5; ++row) {
            tracks_.append(track(u"Album/0"_s + QString::number(row + 1) + u" Track.mp3"_s,
                                 "Song number " + QByteArray::number(row + 1), artists[row]));
        }
        // The refresh catalogues the five files before any window opens, and the boxes it raised
        // are cleared so that a test starts with none.
        modMP3Refresh::UpdateFolder(music(), kTrue, {});
        boxes_.boxes.clear();
    }

    void save(const QString& name)
    {
        QCoreApplication::processEvents();
        const QString path = platform::testing::saveScreen(*modMain::frmMDIMain, name);
        // The screen is already written by this point; an unset folder only turns the test into a
        // skip instead of a check of the image.
        if (qEnvironmentVariableIsEmpty("JUBILOX_SCREENS_DIR"))
            GTEST_SKIP() << "no screens folder set";
        EXPECT_FALSE(QImage(path).isNull());
    }

    // Fills the window's area.
    static void maximise(QWidget* frm) { qobject_cast<QMdiSubWindow*>(frm->parentWidget())->showMaximized(); }

    QStringList tracks_;
};

TEST_F(PlaylistWindowsScreens, APlaylistWindow)
{
    frmMP3PlayList* frm =
        openPlaylist(m3u(u"Evening.m3u"_s, (u"#EXTM3U\r\n"_s + lines(tracks_) + u"/gone/Missing.mp3\r\n"_s).toUtf8()));
    maximise(frm);
    select(frm->lvwMP3PlayList, {2, 3});
    // Six rows: the five tracks and the missing path, while the #EXTM3U header line gives none.
    ASSERT_EQ(frm->lvwMP3PlayList->ListItems().Count(), 6);
    save(u"PlaylistWindow"_s);
}

TEST_F(PlaylistWindowsScreens, ThePlayerPlaylistWindow)
{
    TestPlayer& player = startPlayer(tracks_);
    player.setState(TestPlayer::kPlaying);
    setting(u"Options"_s, u"ZephloPlaylist"_s, u"1"_s);
    // With the setting on, the first sync opens the player-playlist window.
    modZephloLink::SyncZephloPlaylist(u"2. Song - Zephlo"_s);
    auto* frm = qobject_cast<frmMP3PlayList*>(modZephloLink::GetZephloPlaylistForm());
    ASSERT_NE(frm, nullptr);
    player.setPlaylist(tracks_, 1);
    // The second sync comes after the list is set again with position 1, and marks row 2, the
    // title's track, with ForeColor 255.
    modZephloLink::SyncZephloPlaylist(u"2. Song - Zephlo"_s);
    ASSERT_EQ(frm->lvwMP3PlayList->ListItems().Item(2)->ForeColor(), 255);
    maximise(frm);
    save(u"PlayerPlaylistWindow"_s);
}

} // namespace
