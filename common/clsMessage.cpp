/*
 * Shows the standard message boxes through the platform presenter, each with a fixed title, icon
 * and button set. Every box goes through showBox, which beeps and shows the box under the default
 * pointer, then brings back the caller's pointer. Question boxes turn a default-button result
 * value into the matching style value with defaultButtonStyle, and add it to the icon and button
 * styles. MsgSysError reports an error both in a box and to the error log.
 */
#include "common/clsMessage.h"

#include "common/clsError.h"
#include "common/clsMouse.h"
#include "platform/core/CurrentError.h"
#include "platform/core/EventLoop.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/MousePointer.h"

using namespace Qt::StringLiterals;
namespace Style = platform::MessageStyle;
namespace Result = platform::MessageResult;

namespace {

const QString kTitleWarning = u"Warning!"_s;
const QString kTitleError = u"Error!"_s;
const QString kTitleInformation = u"Information!"_s;
const QString kTitleQuestion = u"Select Option?"_s;

// Every box comes up under the default pointer, after a beep; the pointer the caller had
// returns once the box is gone.
int showBox(const QString& title, const QString& text, int style)
{
    const int savedPointer = platform::screenMousePointer();
    platform::setScreenMousePointer(platform::MousePointer::kDefault);
    platform::MessagePresenter& presenter = platform::messagePresenter();
    presenter.beep();
    const int result = presenter.show(platform::MessageBoxRequest{title, text, style});
    platform::setScreenMousePointer(savedPointer);
    platform::yieldToEventLoop();
    return result;
}

// A result value names the default button; any other value is a style value already.
int defaultButtonStyle(int idDefButton, const QList<int>& buttonResults)
{
    // indexOf gives -1 for a value not in the list, which falls to the default branch, so a style
    // value passes through unchanged; for example, kNo in the Yes/No/Cancel list is index 1 and
    // gives kDefaultButton2.
    const int index = static_cast<int>(buttonResults.indexOf(idDefButton));
    switch (index) {
    case 0: return Style::kDefaultButton1;
    case 1: return Style::kDefaultButton2;
    case 2: return Style::kDefaultButton3;
    default: return idDefButton;
    }
}

} // namespace

std::int16_t clsMessage::MsgSaveChanges() const
{
    // Yes is the default button, and Cancel is offered.
    QVariant defaultButton = Result::kYes;
    return MsgYesNoCancel(u"The current record has been updated, do you want to save your changes?"_s,
                          defaultButton, platform::kTrue);
}

void clsMessage::MsgWarning(const QVariant& cMsg) const
{
    showBox(kTitleWarning, cMsg.toString(), Style::kExclamation);
}

std::int16_t clsMessage::MsgYesNoCancel(const QString& cMsg, QVariant& idDefButton, std::int16_t lCancel) const
{
    // Any nonzero lCancel adds the Cancel button.
    const int buttons = lCancel != 0 ? Style::kYesNoCancel : Style::kYesNo;
    const int defaultStyle = defaultButtonStyle(idDefButton.toInt(), {Result::kYes, Result::kNo, Result::kCancel});
    // The caller's variable now holds the style value; passing it in again gives the same style,
    // since a style value is not in the result list.
    idDefButton = defaultStyle;
    // The icon, buttons and default button are added into one style; the return value is the
    // presenter's result for the pressed button.
    return static_cast<std::int16_t>(showBox(kTitleQuestion, cMsg, Style::kQuestion + buttons + defaultStyle));
}

std::int16_t clsMessage::MsgYesNoCancel(const QString& cMsg, int idDefButton, std::int16_t lCancel) const
{
    QVariant defaultButton = idDefButton;
    return MsgYesNoCancel(cMsg, defaultButton, lCancel);
}

void clsMessage::MsgChangeWarning() const
{
    const int savedPointer = platform::screenMousePointer();
    platform::setScreenMousePointer(platform::MousePointer::kDefault);
    MsgWarning(u"Any Changes currently not saved will NOT\rbe reflected in this report !"_s);
    platform::setScreenMousePointer(savedPointer);
    platform::yieldToEventLoop();
}

void clsMessage::MsgError(const QVariant& cMsg) const
{
    showBox(kTitleError, cMsg.toString(), Style::kExclamation);
}

void clsMessage::MsgInfo(const QVariant& cMsg) const
{
    showBox(kTitleInformation, cMsg.toString(), Style::kInformation);
}

std::int16_t clsMessage::MsgOkCancel(const QString& cMsg, std::int16_t& idDefButton) const
{
    // An idDefButton that is neither kOk nor kCancel passes through unchanged as a style value.
    const int defaultStyle = defaultButtonStyle(idDefButton, {Result::kOk, Result::kCancel});
    idDefButton = static_cast<std::int16_t>(defaultStyle);
    return static_cast<std::int16_t>(showBox(kTitleQuestion, cMsg, Style::kQuestion + Style::kOkCancel + defaultStyle));
}

std::int16_t clsMessage::MsgOkCancel(const QString& cMsg, int idDefButton) const
{
    std::int16_t defaultButton = static_cast<std::int16_t>(idDefButton);
    return MsgOkCancel(cMsg, defaultButton);
}

void clsMessage::MsgSysError(const QString& cMessage, const platform::ErrorInfo* objErr) const
{
    // Without an explicit error, the current error is the one reported.
    const platform::ErrorInfo error = objErr ? *objErr : platform::CurrentError::get();
    // One busy section is closed before the box comes up.
    clsMouse().HourGlassOff();
    // For example, error 5 with description "Bad" from source "modX" and cMessage "Save" reads "5
    // ' Bad ' in modX from Save".
    const QString report = QString::number(error.number) + u" ' "_s + error.description + u" '"_s + u" in "_s
                           + error.source + u" from "_s + cMessage;
    MsgError(QString(u"Error : "_s + report));
    // The log gets the report without the "Error : " prefix shown in the box.
    clsError().LogError(error.number, error.description, report);
}
