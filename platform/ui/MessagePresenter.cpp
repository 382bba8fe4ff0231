/*
 * Maps a message box style to buttons, icon and default button, shows it as a modal QMessageBox
 * and turns the button clicked into a result number. Callers reach the box only through
 * messagePresenter(), which returns the presenter setMessagePresenter installed last and otherwise
 * the Qt one, so a test can answer boxes without running a modal loop.
 */
#include "platform/ui/MessagePresenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

using namespace Qt::StringLiterals;

namespace platform {

QList<int> MessageBoxRequest::buttonResults() const
{
    using namespace MessageResult;
    // The low four bits pick the buttons: style 307 (3 + 48 + 256) gives Yes, No, Cancel. Any
    // other button value shows OK alone.
    switch (buttons()) {
    case MessageStyle::kOkCancel: return {kOk, kCancel};
    case MessageStyle::kYesNoCancel: return {kYes, kNo, kCancel};
    case MessageStyle::kYesNo: return {kYes, kNo};
    default: return {kOk};
    }
}

int MessageBoxRequest::defaultResult() const
{
    const QList<int> results = buttonResults();
    const int index = defaultButtonIndex();
    // An index past the buttons falls back to the first one: kDefaultButton3 with kOkCancel gives
    // kOk.
    return index < results.size() ? results.at(index) : results.first();
}

QString visibleMessageText(const QString& text)
{
    QString visible = text;
    // The pairs are replaced first, so "a\r\nb" becomes one line break rather than two.
    visible.replace(u"\r\n"_s, u"\n"_s);
    visible.replace(u'\r', u'\n');
    return visible;
}

namespace {

class QtMessagePresenter final : public MessagePresenter {
public:
    int show(const MessageBoxRequest& request) override
    {
        // The active window is the parent, so the box sits over it.
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(request.title);
        box.setText(visibleMessageText(request.text));
        switch (request.icon()) {
        case MessageStyle::kExclamation: box.setIcon(QMessageBox::Warning); break;
        case MessageStyle::kInformation: box.setIcon(QMessageBox::Information); break;
        case MessageStyle::kQuestion: box.setIcon(QMessageBox::Question); break;
        default: break;
        }
        QList<QPair<QPushButton*, int>> buttons;
        for (int result : request.buttonResults())
            buttons.append({box.addButton(standardButtonFor(result)), result});
        const int index = request.defaultButtonIndex();
        if (index < buttons.size())
            box.setDefaultButton(buttons.at(index).first);
        // Escape answers Cancel only where the box has a Cancel button.
        if (request.buttonResults().contains(MessageResult::kCancel)) {
            for (const auto& [button, result] : buttons)
                if (result == MessageResult::kCancel)
                    box.setEscapeButton(button);
        }
        box.exec();
        for (const auto& [button, result] : buttons)
            if (box.clickedButton() == button)
                return result;
        // Reached when no listed button was clicked: Cancel where the box has one, else the
        // default button's result.
        return request.buttonResults().contains(MessageResult::kCancel) ? MessageResult::kCancel
                                                                           : request.defaultResult();
    }

    void beep() override { QApplication::beep(); }

private:
    static QMessageBox::StandardButton standardButtonFor(int result)
    {
        switch (result) {
        case MessageResult::kCancel: return QMessageBox::Cancel;
        case MessageResult::kYes: return QMessageBox::Yes;
        case MessageResult::kNo: return QMessageBox::No;
        default: return QMessageBox::Ok;
        }
    }
};

MessagePresenter*& installed()
{
    // A function-local static, so the pointer starts as nullptr before any install.
    static MessagePresenter* presenter = nullptr;
    return presenter;
}

} // namespace

MessagePresenter& messagePresenter()
{
    // Built on first use and kept for the life of the process.
    static QtMessagePresenter qtPresenter;
    MessagePresenter* presenter = installed();
    return presenter ? *presenter : qtPresenter;
}

MessagePresenter* setMessagePresenter(MessagePresenter* presenter)
{
    // std::exchange stores the new pointer and returns the previous one, so a test can put it back
    // afterwards.
    return std::exchange(installed(), presenter);
}

} // namespace platform
