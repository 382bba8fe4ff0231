/*
 * Works out where MPD listens from host, port and run-time folder text. A password is split off
 * first. The rest picks a file socket, an abstract socket or a host. An empty host falls back to
 * the user's socket, then the system's, then localhost.
 */
#include "zephlo/bridge/MpdAddress.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace bridge {

namespace {

const QString kSystemSocket = u"/run/mpd/socket"_s;

std::uint16_t portOf(const QString& text)
{
    bool ok = false;
    const uint port = text.toUInt(&ok);
    // Empty, non-numeric, zero or above-65535 text gives 6600; "6601" gives 6601.
    return ok && port > 0 && port <= 0xFFFF ? static_cast<std::uint16_t>(port) : MpdAddress::kDefaultPort;
}

bool isSocketFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).exists(); }

} // namespace

MpdAddress mpdAddress(const QString& host, const QString& port, const QString& runtimeFolder)
{
    MpdAddress address;
    address.port = portOf(port);
    QString target = host;
    // A leading "@" names an abstract socket, not a password.
    if (const qsizetype at = target.indexOf(u'@'); at > 0) {
        address.password = target.left(at);
        target = target.mid(at + 1);
    }
    if (target.startsWith(u'/')) {
        address.kind = MpdAddress::Kind::Socket;
        address.target = target;
    } else if (target.startsWith(u'@')) {
        address.kind = MpdAddress::Kind::AbstractSocket;
        address.target = target.mid(1);
    } else if (!target.isEmpty()) {
        address.target = target;
    } else {
        const QString userSocket =
            QDir::isAbsolutePath(runtimeFolder) ? QDir(runtimeFolder).filePath(u"mpd/socket"_s) : QString();
        // A relative or empty run-time folder leaves userSocket empty, and isSocketFile skips it.
        for (const QString& socket : {userSocket, kSystemSocket}) {
            if (isSocketFile(socket)) {
                address.kind = MpdAddress::Kind::Socket;
                address.target = socket;
                return address;
            }
        }
        address.target = u"localhost"_s;
    }
    return address;
}

MpdAddress mpdAddressFromEnvironment()
{
    return mpdAddress(qEnvironmentVariable("MPD_HOST"), qEnvironmentVariable("MPD_PORT"),
                      qEnvironmentVariable("XDG_RUNTIME_DIR"));
}

} // namespace bridge
