/*
 * Builds the text of every message box of the file operations and shows it through the platform
 * message presenter. Error boxes share one title and the exclamation style, and "\r" breaks their
 * lines. The ask functions return the presenter's button number for the caller to compare with
 * platform::MessageResult; askDelete turns the answer into a bool itself. nameNotText only returns
 * its text, which callers pass as the reason to showFailure.
 */
#include "movrane/ShellMessages.h"

#include "movrane/ShellPath.h"
#include "platform/ui/MessagePresenter.h"

using namespace Qt::StringLiterals;
namespace Style = platform::MessageStyle;

namespace ShellMessages {

namespace {

const QString kOperationError = u"File Operation Error"_s;

// Returns the button number the presenter reports; the show functions throw it away.
int show(const QString& title, const QString& text, int style)
{
    return platform::messagePresenter().show(platform::MessageBoxRequest{title, text, style});
}

QString quoted(const QString& text) { return u'"' + text + u'"'; }

} // namespace

void showSameFiles()
{
    show(kOperationError, u"Source file(s) and Destination file(s) cannot be the same!"_s, Style::kExclamation);
}

void showInvalidPath(const QString& cFrom)
{
    // The doubled "\r" leaves an empty line between the message and the path.
    show(kOperationError, u"Invalid Path or FileName \r\r"_s + cFrom, Style::kExclamation);
}

void showUnexpectedError(std::int32_t number, const QString& description)
{
    show(kOperationError, u"Error: "_s + QString::number(number) + u' ' + description, Style::kExclamation);
}

void showFailure(const QString& action, const QString& reason)
{
    // The action ends in a colon and the reason starts on the next line, as in "Cannot delete
    // \"/a/b\":\r" followed by the reason.
    show(kOperationError, action + u":\r"_s + reason, Style::kExclamation);
}

QString nameNotText()
{
    // Worded for both a lone name and a name met inside a folder.
    return u"The name is not valid UTF-8 text, so it can be neither shown nor typed as it is; it goes with its"
           u" folder when the whole folder is copied, moved or deleted."_s;
}

void showCreateDirError(std::int32_t number, const QString& description)
{
    show(u"Create Directory Error!"_s, u"Error: "_s + QString::number(number) + u", "_s + description,
         Style::kExclamation);
}

int askReplaceFile(const QString& target, bool moving)
{
    // folderOf and nameOf clean the target first, so "/a/b/x.txt" reads as the folder "/a/b"
    // holding "x.txt".
    const QString text = u"The folder "_s + quoted(ShellPath::folderOf(target)) + u" already holds "_s
                         + quoted(ShellPath::nameOf(target)) + u".\r\rReplace it with the file being "_s
                         + (moving ? u"moved"_s : u"copied"_s) + u"?"_s;
    // The style is a sum of flags; kDefaultButton2 makes No the default, so a careless Enter keeps
    // the existing file.
    return show(u"Confirm File Replace"_s, text, Style::kYesNoCancel + Style::kQuestion + Style::kDefaultButton2);
}

int askMergeFolder(const QString& target, bool moving)
{
    // The folder is named twice over, by its parent and by its own name, as in the file replace
    // box.
    const QString text = u"The folder "_s + quoted(ShellPath::folderOf(target)) + u" already holds a folder "_s
                         + quoted(ShellPath::nameOf(target)) + u".\r\rPut the contents of the folder being "_s
                         + (moving ? u"moved"_s : u"copied"_s)
                         + u" into it? You will be asked before any file in it is replaced."_s;
    return show(u"Confirm Folder Replace"_s, text, Style::kYesNoCancel + Style::kQuestion + Style::kDefaultButton2);
}

bool askDelete(const QStringList& items, bool toTrash)
{
    // One item is named, as "\"x.txt\""; three items read as "these 3 items".
    const QString what = items.size() == 1 ? quoted(ShellPath::nameOf(items.first()))
                                           : u"these "_s + QString::number(items.size()) + u" items"_s;
    const QString text =
        toTrash ? QString(u"Are you sure you want to move "_s + what + u" to the trash?"_s)
                : QString(u"Are you sure you want to delete "_s + what + u" for good? This cannot be undone."_s);
    // Only the final delete defaults to No: what goes to the trash can be brought back.
    const int style = Style::kYesNo + (toTrash ? Style::kQuestion : Style::kExclamation + Style::kDefaultButton2);
    // Any answer other than Yes, closing the box included, reads as a refusal.
    return show(u"Confirm Delete"_s, text, style) == platform::MessageResult::kYes;
}

} // namespace ShellMessages
