/*
 * Builds the wait box's widgets inside a tool window that has only a title bar, and loads the four
 * standard message icons at 32 pixels so that modMessageBox can pick one by number. Closing it
 * from the title bar is refused. Cancel asks for confirmation through the platform message
 * presenter, and only Yes sets the modMessageBox cancel flag that the search reads.
 */
#include "trawlex/frmMessageBox.h"

#include "platform/core/Flags.h"
#include "platform/ui/MessagePresenter.h"
#include "trawlex/modMessageBox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

constexpr int kIconPixels = 32;

QPixmap standardPicture(const QWidget& form, QStyle::StandardPixmap which)
{
    // The icons come from the form's own style, so they match the look the box is shown with.
    return form.style()->standardIcon(which, nullptr, &form).pixmap(kIconPixels, kIconPixels);
}

} // namespace

frmMessageBox::frmMessageBox()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , picIcon(new QLabel(this))
    , lblMessage(new QLabel(this))
    , cmdCancel(new QPushButton(u"&Cancel"_s, this))
    , imgStop(standardPicture(*this, QStyle::SP_MessageBoxCritical))
    , imgQuestion(standardPicture(*this, QStyle::SP_MessageBoxQuestion))
    , imgExclam(standardPicture(*this, QStyle::SP_MessageBoxWarning))
    , imgInfo(standardPicture(*this, QStyle::SP_MessageBoxInformation))
{
    setObjectName(u"frmMessageBox"_s);
    setWindowTitle(u"Message"_s);
    picIcon->setObjectName(u"picIcon"_s);
    lblMessage->setObjectName(u"lblMessage"_s);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMessageBox::cmdCancel_Click);
}

void frmMessageBox::closeEvent(QCloseEvent* event) { event->ignore(); }

void frmMessageBox::cmdCancel_Click()
{
    using namespace platform::MessageStyle;
    const platform::MessageBoxRequest question{windowTitle(), u"Are you sure you wish to cancel?"_s,
                                               kYesNo | kDefaultButton2};
    if (platform::messagePresenter().show(question) == platform::MessageResult::kYes) {
        modMessageBox::SetMsgBoxCancelled(platform::kTrue);
        return;
    }
    // On No the flag is left as it was, and the box is brought back to the front with focus.
    showNormal();
    raise();
    activateWindow();
}
