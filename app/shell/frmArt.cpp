#include "app/shell/frmArt.h"

#include "platform/ui/ImageList.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPictureSize = 16;

// The style draws some pictures smaller than asked (the exit cross among them); centred on a
// clear square of the full size, they keep every button's caption on one line with the others'.
QPixmap fullSize(const QPixmap& picture)
{
    QPixmap square(kPictureSize, kPictureSize);
    square.fill(Qt::transparent);
    const QSizeF size = picture.deviceIndependentSize();
    QPainter painter(&square);
    painter.drawPixmap(QPointF((kPictureSize - size.width()) / 2, (kPictureSize - size.height()) / 2), picture);
    return square;
}

} // namespace

frmArt::frmArt(QWidget* parent) : QWidget(parent), ilsToolBar(new platform::ImageList(this))
{
    setObjectName(u"frmArt"_s);
    ilsToolBar->setObjectName(u"ilsToolBar"_s);
    // The desktop style's own pictures, so that the buttons look at home on it: new and close
    // window, open and save playlist, refresh, search, options, action menu, play, pause, stop,
    // previous, next, exit.
    const QStyle::StandardPixmap pictures[] = {
        QStyle::SP_FileIcon,         QStyle::SP_DialogCloseButton,     QStyle::SP_DialogOpenButton,
        QStyle::SP_DialogSaveButton, QStyle::SP_BrowserReload,         QStyle::SP_FileDialogContentsView,
        QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogListView, QStyle::SP_MediaPlay,
        QStyle::SP_MediaPause,       QStyle::SP_MediaStop,             QStyle::SP_MediaSkipBackward,
        QStyle::SP_MediaSkipForward, QStyle::SP_TitleBarCloseButton,
    };
    for (const QStyle::StandardPixmap picture : pictures)
        ilsToolBar->add(fullSize(QApplication::style()->standardIcon(picture).pixmap(kPictureSize, kPictureSize)));
}
