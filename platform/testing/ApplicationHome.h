#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace platform::testing {

// The application folder of a test, as the program has it: JUBILOX_HOME names a fresh
// folder, and the current folder is another fresh one, so that a file the program means to
// keep beside itself cannot pass for one left in the folder it was started from. At the end
// the test fails when anything was left in the current folder; JUBILOX_HOME and the current
// folder are then put back.
class ApplicationHome {
public:
    ApplicationHome();
    ~ApplicationHome();
    ApplicationHome(const ApplicationHome&) = delete;
    ApplicationHome& operator=(const ApplicationHome&) = delete;

    bool isValid() const { return home_.isValid() && current_.isValid(); }
    QString path() const { return home_.path(); }
    QString filePath(const QString& name) const { return home_.filePath(name); }

private:
    QTemporaryDir home_;
    QTemporaryDir current_;
    std::optional<QByteArray> savedHome_;
    QString savedCurrent_;
};

} // namespace platform::testing
