#pragma once

#include "movrane/ShellOperation.h"
#include "platform/files/FileResult.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class MovraneProgress;

// Copies or moves what the source names to the target. An existing entry is replaced only
// when the user has just said Yes to replacing it; a folder that exists already is
// merged into only after the user agreed, and then every file in it that would be replaced
// is asked about on its own. The operation stops at the first step that fails.
class ShellTransfer {
public:
    explicit ShellTransfer(const ShellOperation::Record& record);

    std::int32_t run();

private:
    std::int32_t transfer(const QString& source, const QString& target);
    // Whether the entry is a file that a copy takes, or a move takes to another disk, under a
    // free name, where it may go with others as one group.
    bool movesWithGroup(const QString& source, const QString& target) const;
    std::int32_t moveGroup(const QStringList& sources, const QStringList& targets);
    // Whether the entry is a file that a move takes to another disk onto a file there, which the
    // user is asked to replace, and which may be replaced with others as one group.
    bool replacesWithGroup(const QString& source, const QString& target) const;
    std::int32_t replaceGroup(const QStringList& sources, const QStringList& targets);
    std::int32_t replaceAll(const QStringList& sources, const QStringList& targets);
    // Moves or copies the entry to a name that is free; says nothing of a failure.
    platform::FileResult placed(const QString& source, const QString& target);
    std::int32_t place(const QString& source, const QString& target);
    std::int32_t replaceFile(const QString& source, const QString& target);
    std::int32_t merge(const QString& source, const QString& target);
    std::int32_t fail(const QString& source, const QString& target, std::int32_t error, const QString& reason) const;

    const ShellOperation::Record& record_;
    const bool moving_;
    MovraneProgress* progress_ = nullptr;
    bool placedAny_ = false;
};
