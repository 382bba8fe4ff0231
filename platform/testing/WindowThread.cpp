/*
 * Hosts a message window on a thread of its own, so its handler runs there while callers block on
 * it as they would on another process. Setup, title changes and closing are all carried to that
 * thread through runInThread, and handle_ is atomic so any thread can read it. closed_ stops a
 * delayed registration from opening a window that was closed first.
 */
#include "platform/testing/WindowThread.h"

#include <QDeadlineTimer>
#include <QTimer>

namespace platform::testing {

WindowThread::WindowThread(const QString& className, const QString& title, MessageWindow::Handler handler,
                           int registerAfterMs)
    : className_(className), title_(title), handler_(std::move(handler))
{
    // context_ lives on the window's thread, so the queued calls and the delayed registration
    // timer run there.
    context_.moveToThread(&thread_);
    thread_.start();
    runInThread([this, registerAfterMs] {
        if (registerAfterMs <= 0)
            open();
        else
            QTimer::singleShot(registerAfterMs, &context_, [this] { open(); });
    });
}

WindowThread::~WindowThread()
{
    close();
    thread_.quit();
    thread_.wait();
}

bool WindowThread::waitRegistered(int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    while (handle_ == 0 && !deadline.hasExpired())
        QThread::msleep(5);
    return handle_ != 0;
}

void WindowThread::setTitle(const QString& title)
{
    runInThread([this, title] {
        title_ = title;
        if (window_)
            window_->setTitle(title);
    });
}

void WindowThread::close()
{
    // On the window's own thread a blocking queued call would wait on itself, so the window is
    // only scheduled for deletion once the handler returns.
    if (QThread::currentThread() == &thread_) {
        // The handler that asks is still running inside the window.
        closed_ = true;
        handle_ = 0;
        if (window_)
            window_->deleteLater();
        window_ = nullptr;
        return;
    }
    runInThread([this] {
        closed_ = true;
        handle_ = 0;
        delete window_;
        window_ = nullptr;
    });
}

void WindowThread::open()
{
    // A window closed before it was due to register never comes.
    if (closed_)
        return;
    window_ = new MessageWindow(className_, title_, handler_);
    handle_ = window_->handle();
}

void WindowThread::runInThread(const std::function<void()>& work)
{
    QMetaObject::invokeMethod(&context_, work, Qt::BlockingQueuedConnection);
}

} // namespace platform::testing
