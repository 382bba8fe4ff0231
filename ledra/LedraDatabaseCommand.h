#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// How a command asks for a file that its caller did not name: the file dialog's mode ("o" to
// open, "s" to save), filter and title.
struct LedraFileRequest {
    QString mode;
    QString filter;
    QString title;
};

// A user-facing command on two files, the database command of the library's tools.
struct LedraDatabaseCommand {
    QString procedure;
    LedraFileRequest first;
    LedraFileRequest second;
    // When given, the second file's dialog proposes the first file's name without its
    // extension and with this one; otherwise no name.
    QString proposedExtension;
    // The command's own checks and questions on the two files; false ends the command.
    std::function<bool(std::int32_t hwnd, const QString& first, const QString& second)> checks;
    QString progressMessage;
    std::function<void(const QString& first, const QString& second)> operation;
    // Told in two lines when the user cancelled the run.
    QString warning;
    QString warningEnd;
};

// Runs the command for the window hwnd. A file name that is empty is asked for: the first in
// the current folder, the second in the first file's folder. A cancelled dialog or a name that
// is blank ends the command without a message. After the command's checks the operation runs
// behind the progress dialog, captioned with the application's title and offering Cancel;
// the warning follows a cancelled run once the dialog has closed. An error is reported under
// the command's procedure name, and the progress dialog is closed.
void runDatabaseCommand(std::int32_t hwnd, const QString& cFirst, const QString& cSecond,
                        const LedraDatabaseCommand& command);
