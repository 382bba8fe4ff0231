#pragma once

#include <QAbstractItemModel>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace platform::testing {

// Runs the event loop until done() holds, waking on every change of the model, for at most
// `milliseconds` in all; true when done() holds. Models that read on other threads (the file
// system model) deliver their results through the loop. Unlike eventually(), the loop sleeps
// between changes instead of spinning, so the model's reading thread keeps the processor on a
// busy machine.
inline bool waitForModel(const QAbstractItemModel* model, const std::function<bool()>& done, int milliseconds = 10000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        const auto wake = [&loop] { loop.quit(); };
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &loop, wake);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &loop, wake);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, &loop, wake);
        QObject::connect(model, &QAbstractItemModel::dataChanged, &loop, wake);
        QObject::connect(model, &QAbstractItemModel::modelReset, &loop, wake);
        QTimer::singleShot(deadline.remainingTime(), &loop, wake);
        loop.exec();
    }
    return true;
}

} // namespace platform::testing
