#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct mpd_connection;
struct mpd_pair;

namespace platform::testing {

// A test's own client of an MPD on its socket, past the player: for what the test sets up in
// MPD or reads from it.
class MpdDirect {
public:
    explicit MpdDirect(const QString& socketPath);
    ~MpdDirect();
    MpdDirect(const MpdDirect&) = delete;
    MpdDirect& operator=(const MpdDirect&) = delete;

    // A command of up to two arguments, each handed over whole; false when MPD refused it or
    // could not be reached.
    bool run(const QString& name, const QStringList& arguments = {},
             const std::function<void(const mpd_pair&)>& each = {});
    // The value of one key in the answer to the command; empty when it has none.
    QString value(const QString& name, const QString& key);

private:
    QString socketPath_;
    mpd_connection* connection_ = nullptr;
};

} // namespace platform::testing
