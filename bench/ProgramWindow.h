#pragma once

// Benchmarks of the program's own operations run them as the program does: on its main window,
// with the shipped genre list, their boxes going to the benchmark's presenter. The benchmark's
// main sets the offscreen platform before it makes the application, and defines
// JX_MP3_GENRE_FILE.

#include "app/shell/frmMDIMain.h"
#include "app/shell/modMain.h"
#include "mp3/clsMP3Tag.h"
#include "platform/ui/MessagePresenter.h"

#include <QString>

namespace benchsupport {

inline void openMainWindow(platform::MessagePresenter& presenter)
{
    platform::setMessagePresenter(&presenter);
    clsMP3Tag().FillMP3GenreCollection(QString::fromUtf8(JX_MP3_GENRE_FILE));
    modMain::frmMDIMain = new frmMDIMain;
    modMain::frmMDIMain->show();
}

} // namespace benchsupport
