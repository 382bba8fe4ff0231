/*
 * Talks to MPD through libmpdclient on one connection, made on the first command and kept for the
 * next ones. run sends a command, hands each name and value of the answer to a callback, and tells
 * whether MPD answered OK. value builds on run to pick out one key.
 */
#include "platform/testing/MpdDirect.h"

#include <mpd/client.h>

namespace platform::testing {

namespace {
constexpr unsigned kTimeoutMs = 10000;
}

MpdDirect::MpdDirect(const QString& socketPath) : socketPath_(socketPath) {}

MpdDirect::~MpdDirect()
{
    if (connection_)
        mpd_connection_free(connection_);
}

bool MpdDirect::run(const QString& name, const QStringList& arguments,
                    const std::function<void(const mpd_pair&)>& each)
{
    // The socket path is given as the host, with port 0 and a ten-second timeout.
    if (!connection_)
        connection_ = mpd_connection_new(socketPath_.toUtf8().constData(), 0, kTimeoutMs);
    // A command with more than two arguments is refused rather than cut short.
    if (!connection_ || arguments.size() > 2)
        return false;
    const QByteArray command = name.toUtf8();
    const QByteArray first = arguments.value(0).toUtf8();
    const QByteArray second = arguments.value(1).toUtf8();
    // A missing argument must be a null pointer: the argument list of mpd_send_command ends at the
    // first one, while an empty text would be sent as an argument.
    const char* firstArgument = arguments.size() > 0 ? first.constData() : nullptr;
    const char* secondArgument = arguments.size() > 1 ? second.constData() : nullptr;
    if (mpd_send_command(connection_, command.constData(), firstArgument, secondArgument, nullptr)) {
        while (mpd_pair* pair = mpd_recv_pair(connection_)) {
            if (each)
                each(*pair);
            mpd_return_pair(connection_, pair);
        }
    }
    // Finishing reads the rest of the answer, also after a failed send, and is true only when MPD
    // ended it with OK.
    if (mpd_response_finish(connection_))
        return true;
    // A connection that failed is made again for the next command.
    if (!mpd_connection_clear_error(connection_)) {
        mpd_connection_free(connection_);
        connection_ = nullptr;
    }
    return false;
}

QString MpdDirect::value(const QString& name, const QString& key)
{
    QString found;
    const QByteArray wanted = key.toUtf8();
    run(name, {}, [&](const mpd_pair& pair) {
        // When the key comes more than once, the last value wins.
        if (wanted == pair.name)
            found = QString::fromUtf8(pair.value);
    });
    return found;
}

} // namespace platform::testing
