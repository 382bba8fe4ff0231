#pragma once

#include <QString>

#include <cstdint>

namespace platform {

// Message box styles and results, with the numeric values every caller exchanges.
namespace MessageStyle {
inline constexpr int kOkOnly = 0;
inline constexpr int kOkCancel = 1;
inline constexpr int kYesNoCancel = 3;
inline constexpr int kYesNo = 4;
inline constexpr int kQuestion = 32;
inline constexpr int kExclamation = 48;
inline constexpr int kInformation = 64;
inline constexpr int kDefaultButton1 = 0;
inline constexpr int kDefaultButton2 = 256;
inline constexpr int kDefaultButton3 = 512;
} // namespace MessageStyle

namespace MessageResult {
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;
} // namespace MessageResult

// One modal box as asked for: the style sums buttons, icon and default button.
struct MessageBoxRequest {
    QString title;
    QString text;
    int style = 0;

    int buttons() const { return style & 0x0F; }
    int icon() const { return style & 0xF0; }
    int defaultButtonIndex() const { return (style & 0xF00) >> 8; } // 0 = first
    // The results of the buttons in the order they are shown.
    QList<int> buttonResults() const;
    // The result of the default button.
    int defaultResult() const;
};

// Shows message boxes and sounds the beep. The program installs the Qt presenter;
// tests install a scripted one, so that no test waits on a real modal loop.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual int show(const MessageBoxRequest& request) = 0;
    virtual void beep() = 0;
};

// The presenter in use: the one installed last, else the Qt presenter.
MessagePresenter& messagePresenter();
// Installs a presenter (not owned) and returns the one installed before; nullptr
// returns to the Qt presenter.
MessagePresenter* setMessagePresenter(MessagePresenter* presenter);

// Turns the carriage returns of a message text into line breaks a box can show.
QString visibleMessageText(const QString& text);

} // namespace platform
