#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// A wildcard pattern for file names, read as the file system's own name search reads it:
// "*" stands for any run of characters, "?" for one character, every other character for
// itself ("[" and "#" too), and letter case is ignored. "*.*" matches every name, with or
// without a dot. The file search and the file operations both read patterns so, so that an
// operation on a pattern takes every file a search for it listed.
class FileNamePattern {
public:
    explicit FileNamePattern(const QString& pattern);

    bool matches(QStringView name) const;

private:
    QString folded_;
    bool everyName_ = false;
};

} // namespace platform
