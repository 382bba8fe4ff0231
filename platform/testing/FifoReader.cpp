#include "platform/testing/FifoReader.h"

#include <QFile>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::testing {

bool makeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

bool endsWithoutAWriter(const QString& fifo, const std::function<void()>& read)
{
    const QByteArray name = QFile::encodeName(fifo);
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool letGo = false;
    std::thread watch([&] {
        std::unique_lock lock(mutex);
        if (ended.wait_for(lock, std::chrono::seconds(10), [&] { return done; }))
            return;
        // Opened for writing without waiting, the pipe takes a writer only while a reader has it
        // open: the reader may still be on its way there.
        while (!ended.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; })) {
            const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                ::close(writer);
                letGo = true;
            }
        }
    });
    read();
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    ended.notify_all();
    watch.join();
    return !letGo;
}

} // namespace platform::testing
