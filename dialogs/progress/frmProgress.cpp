/*
 * Builds the modeless progress dialog from a layout given in twips, each size converted to pixels.
 * It refuses every close request. Its Cancel asks the user to confirm; a Yes sets the cancel flag
 * shared through modProgress and ends the step cycle.
 */
#include "dialogs/progress/frmProgress.h"

#include "dialogs/progress/clsProgress.h"
#include "dialogs/progress/modProgress.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/MousePointer.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Integer division truncates, so every size rounds down to whole pixels.
int pixels(int twips) { return twips / platform::kTwipsPerPixel; }

} // namespace

frmProgress::frmProgress()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , lblMessage(new QLabel(u"Message"_s, this))
    , cmdCancel(new QPushButton(u"&Cancel"_s, this))
{
    setObjectName(u"frmProgress"_s);
    setWindowTitle(u"Progress Bar"_s);
    setFixedSize(pixels(4755), pixels(1875));
    lblMessage->setObjectName(u"lblMessage"_s);
    lblMessage->setGeometry(pixels(180), pixels(180), pixels(4395), pixels(495));
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMessage->setWordWrap(true);
    cmdCancel->setObjectName(u"cmdCancel"_s);
    cmdCancel->setGeometry(pixels(1620), pixels(1320), pixels(1455), pixels(375));
    connect(cmdCancel, &QPushButton::clicked, this, &frmProgress::cmdCancel_Click);
}

void frmProgress::closeEvent(QCloseEvent* event) { event->ignore(); }

void frmProgress::cmdCancel_Click()
{
    using namespace platform::MessageStyle;
    // The title is the caption from ShowProgressBar. Making No the default means that Enter does
    // not cancel the batch.
    const platform::MessageBoxRequest question{windowTitle(), u"Are you sure you wish to cancel?"_s,
                                               kYesNo | kDefaultButton2};
    if (platform::messagePresenter().show(question) == platform::MessageResult::kYes) {
        // Any clsProgress reads the same flag, so a temporary is enough. Clearing cycleStarted
        // makes the next step restart the counters and the bar.
        clsProgress().SetProgressCancel(platform::kTrue);
        modProgress::state().cycleStarted = false;
        return;
    }
    // After a No, the dialog is brought back to the front and given focus again, since the message
    // box may have taken it.
    showNormal();
    raise();
    activateWindow();
}
