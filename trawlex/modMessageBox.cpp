/*
 * Keeps the single wait box of the process in a static state: the form, the owner window it is
 * attached to, whether it set the busy pointer, and the cancel flag. ShowMsgBox builds a fresh
 * form, sizes it with SizeMsgBox, shows it and then clears the flag. CloseMsgBox undoes these
 * steps, after which MsgBox gives null. The form's Cancel sets the flag through
 * SetMsgBoxCancelled.
 */
#include "trawlex/modMessageBox.h"

#include "platform/core/EventLoop.h"
#include "platform/ui/FormFrame.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/WindowOwner.h"
#include "trawlex/frmMessageBox.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace modMessageBox {

namespace {

struct WaitBoxState {
    std::unique_ptr<frmMessageBox> form;
    platform::WindowOwner owner;
    bool busyPointer = false;
    Flag cancelled = platform::kFalse;
};

WaitBoxState& state()
{
    static WaitBoxState instance;
    return instance;
}

// The layout is kept in the form units it was designed in.
constexpr int kIconLeft = 180;
constexpr int kIconTop = 180;
constexpr int kIconSize = 480;
constexpr int kLabelLeft = 900;
constexpr int kLabelTop = 180;
constexpr int kCancelWidth = 1155;
constexpr int kCancelHeight = 345;

int pixels(double twips) { return static_cast<int>(std::lround(twips / platform::kTwipsPerPixel)); }

// The label takes the width of its widest line, trailing blanks included: a message of
// blanks is how a caller asks for a wide box.
int textWidthTwips(const QLabel& label)
{
    const QFontMetrics metrics(label.font());
    int widest = 0;
    for (const QString& line : label.text().split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Pixels times kTwipsPerPixel, so pixels() later maps this width back to the same pixel count.
    return widest * platform::kTwipsPerPixel;
}

QPixmap pictureFor(const frmMessageBox& form, std::int16_t nIcon)
{
    switch (nIcon) {
    case 16:
        return form.imgStop;
    case 32:
        return form.imgQuestion;
    case 48:
        return form.imgExclam;
    case 64:
        return form.imgInfo;
    default:
        return {};
    }
}

} // namespace

void ShowMsgBox(std::int32_t nHwndOwner, const QString& cCaption, const QString& cMessage, Flag lDisableOwner,
                Flag lBusyPointer, std::int16_t nIcon, Flag lCancelEnabled)
{
    WaitBoxState& box = state();
    // Recorded so that CloseMsgBox restores the pointer only when this box changed it.
    box.busyPointer = lBusyPointer != 0;
    if (box.busyPointer)
        platform::setScreenMousePointer(platform::MousePointer::kHourglass);
    platform::yieldToEventLoop();
    box.owner.hold(nHwndOwner, lDisableOwner != 0);

    box.form = std::make_unique<frmMessageBox>();
    frmMessageBox& form = *box.form;
    form.setWindowTitle(cCaption);
    form.lblMessage->setText(cMessage);
    form.cmdCancel->setEnabled(lCancelEnabled != 0);
    form.picIcon->setPixmap(pictureFor(form, nIcon));
    box.owner.attach(form);
    SizeMsgBox();
    form.showNormal();
    form.raise();
    form.activateWindow();

    // Cleared once the new box is up, so a flag left by an earlier box cannot stop this search.
    box.cancelled = platform::kFalse;
    platform::yieldToEventLoop();
}

void SizeMsgBox()
{
    frmMessageBox* form = MsgBox();
    if (!form)
        return;
    platform::yieldToEventLoop();
    const int labelWidth = textWidthTwips(*form->lblMessage);
    // With labelWidth 3000: labelHeight is round(480 × 1.3) = 624, width is 3000 + 900 + 180 + 90
    // = 4170, cancelLeft is 4110 / 2 − 577 = 1478, cancelTop is 624 + 180 + 180 = 984, and height
    // is 345 + 984 + 540 = 1869.
    const int labelHeight = static_cast<int>(std::lround(kIconSize * 1.3));
    const int width = labelWidth + kLabelLeft + kIconLeft + 90;
    const int cancelLeft = (width - 60) / 2 - kCancelWidth / 2;
    const int cancelTop = labelHeight + kLabelTop + kIconLeft;
    const int height = kCancelHeight + cancelTop + 3 * kIconTop;

    form->picIcon->setGeometry(pixels(kIconLeft), pixels(kIconTop), pixels(kIconSize), pixels(kIconSize));
    form->lblMessage->setGeometry(pixels(kLabelLeft), pixels(kLabelTop), pixels(labelWidth), pixels(labelHeight));
    form->cmdCancel->setGeometry(pixels(cancelLeft), pixels(cancelTop), pixels(kCancelWidth), pixels(kCancelHeight));
    form->setFixedSize(pixels(width), pixels(height));
    // The search may run long over any window: the box waits in the middle of the screen.
    QRect placed(QPoint(0, 0), form->frameGeometry().size());
    placed.moveCenter(QRect(QPoint(0, 0), platform::screenSize()).center());
    form->move(placed.topLeft());
}

void CloseMsgBox()
{
    WaitBoxState& box = state();
    // The form is detached before the owner is released. Then it is hidden and given a turn of the
    // event loop before it is destroyed, and another turn after.
    if (box.form)
        platform::WindowOwner::detach(*box.form);
    box.owner.release();
    if (box.form) {
        box.form->hide();
        platform::yieldToEventLoop();
        box.form.reset();
        platform::yieldToEventLoop();
    }
    if (box.busyPointer)
        platform::setScreenMousePointer(platform::MousePointer::kDefault);
    // Reset, so that a second CloseMsgBox without a new box leaves the pointer alone.
    box.busyPointer = false;
}

void SetMsgBoxCancelled(Flag lNewValue) { state().cancelled = lNewValue; }

Flag GetMsgBoxCancelled() { return state().cancelled; }

// Null before the first ShowMsgBox and after each CloseMsgBox.
frmMessageBox* MsgBox() { return state().form.get(); }

} // namespace modMessageBox
