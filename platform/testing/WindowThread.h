#pragma once

#include "platform/system/MessageWindow.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <ostream>

namespace platform {

// Readable messages in test failures.
inline void PrintTo(const WindowMessage& message, std::ostream* os)
{
    *os << (message.sent ? "sent " : "posted ") << "0x" << std::hex << message.message << std::dec << " ("
        << message.wParam << ", " << message.lParam << ')';
    if (!message.data.isEmpty())
        *os << " data " << message.data.toHex(' ').constData();
}

} // namespace platform

namespace platform::testing {

// A window of another program, for tests: it registers and handles its messages on a thread
// of its own, so that the test's blocking sends reach it as they would reach another process.
// The handler runs on that thread.
class WindowThread {
public:
    // registerAfterMs: the window registers that long after the start, as the window of a
    // program that is still starting.
    WindowThread(const QString& className, const QString& title, MessageWindow::Handler handler,
                 int registerAfterMs = 0);
    // The window goes away, then the thread ends.
    ~WindowThread();
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

    // 0 until the window has registered, and again once it is gone.
    std::int32_t handle() const { return handle_; }
    // Waits until the window has registered; false when it has not within the time.
    bool waitRegistered(int timeoutMs = 10000) const;
    void setTitle(const QString& title);
    // Takes the window away, as its program ending would. Called by the handler, which then
    // answers nothing, the window goes as soon as the handler has returned.
    void close();

private:
    void open();
    void runInThread(const std::function<void()>& work);

    QString className_;
    QString title_;
    MessageWindow::Handler handler_;
    QThread thread_;
    QObject context_;
    // Only touched on the window's thread.
    MessageWindow* window_ = nullptr;
    bool closed_ = false;
    std::atomic<std::int32_t> handle_ = 0;
};

} // namespace platform::testing
