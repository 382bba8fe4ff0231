/*
 * Builds a report dialog from a request. It holds the heading, the text rejoined with LF in a
 * read-only, unwrapped fixed-pitch editor, and a default Close button that accepts the dialog. The
 * width comes from the widest line's pixel width plus everything around the text. It is capped at
 * nine tenths of the screen's available width and never falls below the requested width. The
 * height is the requested one.
 */
#include "platform/ui/TextViewerWindow.h"

#include "platform/core/TextLines.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QtMath>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace platform {

TextViewerWindow::TextViewerWindow(const TextViewerRequest& request)
    : QDialog(request.owner), lblHeading(new QLabel(request.heading, this)), txtText(new QPlainTextEdit(this)),
      cmdClose(new QPushButton(u"Close"_s, this))
{
    setObjectName(u"frmTextViewer"_s);
    setWindowTitle(request.caption);
    txtText->setObjectName(u"txtText"_s);
    txtText->setReadOnly(true);
    txtText->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const QStringList lines = textLines(request.text);
    txtText->setPlainText(lines.join(u'\n'));
    // As the default button, Close answers the Enter key.
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(txtText, 1);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    // As wide as the longest line where the screen has room, so that a report reads without
    // scrolling sideways; never narrower than asked.
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, txtText->fontMetrics().horizontalAdvance(line));
    const QMargins margins = layout->contentsMargins();
    // Room around the text counts the layout's side margins, the editor's frame and document
    // margin on both sides, and a vertical scroll bar.
    const int around = margins.left() + margins.right() + 2 * txtText->frameWidth()
                       + 2 * qCeil(txtText->document()->documentMargin())
                       + txtText->verticalScrollBar()->sizeHint().width();
    const QScreen* shown = screen();
    // With no screen, the cap is the requested width, so the result is exactly that width. For
    // example, a widest line of 900 plus 60 around, on a 1920-pixel screen (cap 1728) with 600
    // requested, gives 960.
    const int room = shown ? shown->availableGeometry().width() * 9 / 10 : request.width;
    resize(std::max(request.width, std::min(widest + around, room)), request.height);
}

} // namespace platform
