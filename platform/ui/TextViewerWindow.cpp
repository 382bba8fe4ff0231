#include "platform/ui/TextViewerWindow.h"

#include "platform/core/TextLines.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
    txtText->setPlainText(textLines(request.text).join(u'\n'));
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(txtText, 1);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    resize(request.width, request.height);
}

} // namespace platform
