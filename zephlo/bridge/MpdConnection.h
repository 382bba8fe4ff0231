#pragma once

#include "zephlo/bridge/MpdAddress.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

namespace bridge {

// A line of a reply: "key: value".
using MpdPair = std::pair<QString, QString>;

// One conversation with MPD in its text protocol, opened when it is needed and opened again
// after MPD went away. Every wait is bounded: a reply that stops coming, or a line the protocol
// does not allow, closes the connection, since whatever came after it could not be told apart
// from the next reply.
class MpdConnection {
public:
    explicit MpdConnection(MpdAddress address);
    ~MpdConnection();
    MpdConnection(const MpdConnection&) = delete;
    MpdConnection& operator=(const MpdConnection&) = delete;

    // The folder MPD's own songs are named relative to; empty when MPD does not tell this
    // client (it tells only clients on its socket).
    const QString& musicFolder() const { return musicFolder_; }

    // Runs the command and gives the lines of its reply; nothing when MPD refuses it or the
    // connection fails.
    std::optional<QList<MpdPair>> run(const QString& command);
    // Runs each command, in order, and tells which succeeded: one that MPD refuses does not keep
    // the others from running.
    QList<bool> runEach(const QStringList& commands);

private:
    enum class LineKind { Pair, Ok, ListOk, Refused, Broken };
    struct Line {
        LineKind kind = LineKind::Broken;
        MpdPair pair;
        // Refused: the place of the refused command in its list.
        qsizetype listIndex = 0;
    };

    // Connects, unless connected; false when MPD cannot be reached or refuses the password.
    bool open();
    void close();
    bool connectDevice();
    std::optional<QList<MpdPair>> runOnce(const QString& command);
    // Runs the commands at the given places as one list; gives how many of them it got through,
    // the one that MPD refused included. False in connected when the connection failed.
    qsizetype runList(const QStringList& commands, const QList<qsizetype>& places, QList<bool>& results,
                      bool& connected);
    bool send(const QByteArray& lines);
    std::optional<QByteArray> nextLine();
    Line readLine();

    MpdAddress address_;
    std::unique_ptr<QIODevice> device_;
    QString musicFolder_;
};

// The command with its arguments, each quoted so that blanks, quotes and backslashes in it stay
// part of it.
QString mpdCommand(const QString& name, const QStringList& arguments = {});

} // namespace bridge
