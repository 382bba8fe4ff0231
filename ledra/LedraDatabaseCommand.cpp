/*
 * Runs one two-file command: it asks through the file dialog for any name the caller left empty,
 * runs the command's checks, then its operation behind the progress dialog, and reports a cancel
 * or an error.
 */
#include "ledra/LedraDatabaseCommand.h"

#include "common/clsApp.h"
#include "common/clsFile.h"
#include "common/clsMessage.h"
#include "dialogs/progress/clsProgress.h"
#include "ledra/modLedra.h"
#include "platform/core/CurrentError.h"
#include "platform/ui/clsFileDialog.h"

#include <QDir>

using namespace Qt::StringLiterals;
using platform::kFalse;
using platform::kTrue;

namespace {

// Asks for a file in the folder, proposing the name; false when the user cancelled.
bool chosen(std::int32_t hwnd, const LedraFileRequest& request, const QString& folder, QString& name)
{
    // A dialog result of -1 counts as a chosen file; any other result counts as a cancel.
    return modLedra::fileDialog().GetFileName(hwnd, request.mode, folder, request.filter, request.title, name) == -1;
}

bool blank(const QString& name) { return modLedra::trimmedBlanks(name).isEmpty(); }

} // namespace

void runDatabaseCommand(std::int32_t hwnd, const QString& cFirst, const QString& cSecond,
                        const LedraDatabaseCommand& command)
{
    // The dialog lives outside the try so that the catch can still close it.
    const clsProgress progress;
    try {
        const clsFile file;
        QString first = cFirst;
        if (first.isEmpty()) {
            first = QDir::currentPath();
            // The current folder is passed both as the folder and as the proposed name, and the
            // chosen file comes back in the same variable.
            if (!chosen(hwnd, command.first, first, first))
                return;
        }
        if (blank(first))
            return;
        QString second = cSecond;
        if (second.isEmpty()) {
            if (!command.proposedExtension.isEmpty())
                second = file.GetFileName(first, kFalse) + command.proposedExtension;
            if (!chosen(hwnd, command.second, file.GetFilePath(first, kTrue), second))
                return;
        }
        if (blank(second) || !command.checks(hwnd, first, second))
            return;
        progress.ShowProgressBar(hwnd, clsApp().GetAppString(20, kTrue).toString(), command.progressMessage, kTrue);
        command.operation(first, second);
        // The cancel flag is read while the dialog is still up; the warning is shown only after it
        // has been closed.
        const bool cancelled = progress.GetProgressCancel() != 0;
        progress.KillProgressBar();
        if (cancelled)
            clsMessage().MsgError(QString(command.warning + u"\r"_s + command.warningEnd));
    } catch (...) {
        // Any exception is recorded under "Ledra" before the message names the failing procedure.
        platform::CurrentError::setFromException(std::current_exception(), u"Ledra"_s);
        clsMessage().MsgSysError(command.procedure);
        progress.KillProgressBar();
    }
}
