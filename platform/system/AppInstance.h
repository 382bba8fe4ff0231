#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QString>

#include <memory>

namespace platform {

// This running copy of the program, as the single-instance test sees it. The copy that holds
// its data folder listens on a local socket named after the user and the program; a later copy
// finds it there (PrevInstance) and can ask it to bring a window to the front.
class AppInstance : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool PrevInstance READ PrevInstance)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)

public:
    enum class Role {
        // Holds the data folder the key names: no other copy can be running on it, so what
        // is at the socket's name is a dead copy's, and this copy takes its place.
        kHoldsDataFolder,
        // Only asks. A copy that does not answer may be busy, its socket's queue full: the
        // socket is never touched.
        kAsksOnly,
    };

    AppInstance(const QString& programKey, Role role, QObject* parent = nullptr);
    ~AppInstance() override;

    // True when another copy of the program was running when this one started.
    bool PrevInstance() const { return earlier_ != nullptr; }

    // The title the window system shows for the program.
    QString Title() const;
    void setTitle(const QString& title);

    // Asks the earlier copy to bring its window whose title contains the text to the front.
    // False when there is no earlier copy or the request could not be sent.
    bool requestFront(const QString& partialTitle);

    // Where copies of the program meet for this user; empty without a runtime folder.
    static QString socketPath(const QString& programKey);

signals:
    // A later copy asked for the window whose title contains the text.
    void frontRequested(const QString& partialTitle);

private:
    void acceptCopies();
    void readRequest(QLocalSocket* socket);

    std::unique_ptr<QLocalSocket> earlier_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace platform
