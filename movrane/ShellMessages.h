#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// Every box of the file operations, shown through the message presenter.
namespace ShellMessages {

// "File Operation Error" boxes.
void showSameFiles();
void showInvalidPath(const QString& cFrom);
void showUnexpectedError(std::int32_t number, const QString& description);
// A step that failed: what was tried on which entries, and why.
void showFailure(const QString& action, const QString& reason);
// Why an entry whose name is not valid UTF-8 cannot be taken on its own.
QString nameNotText();

// "Create Directory Error!".
void showCreateDirError(std::int32_t number, const QString& description);

// Yes replaces, No leaves the existing entry and goes on, Cancel stops; No is the default.
int askReplaceFile(const QString& target, bool moving);
int askMergeFolder(const QString& target, bool moving);
// One question for the whole delete; false leaves everything as it is.
bool askDelete(const QStringList& items, bool toTrash);

} // namespace ShellMessages
