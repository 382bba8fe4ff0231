#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace platform {

// A file written whole: what is written goes to new content beside the file, under a name only
// the program makes (ScratchFiles), and takes the file's place in one rename at commit(), so
// that a write that fails or is abandoned leaves the old file whole and no reader ever sees
// half a file. The new file keeps the old one's permissions and group, and its owner where the
// process may give it; through a symbolic link, or a chain of them, the file the last one names
// is replaced (or made) and the links stay. What killed writes of the file left beside it goes
// as it is written again. Before open() and after the write ends,
// fileName() is the file's own name, so that the checks of an open for writing apply to it;
// while open, it names the new content.
class SaveFile : public QFile {
public:
    explicit SaveFile(const QString& name);
    ~SaveFile() override;

    // Write only: a write that replaces the whole file.
    bool open(OpenMode mode) override;
    // Puts the content in the file's place; false, with the old file as it was, when any write
    // failed or the content cannot be made durable or put there.
    bool commit();
    // Gives up what was written; the file stays as it was.
    void cancelWriting();

private:
    void discard();
    void letGo();
    void restoreName();

    QString name_;
    QString target_;
    QByteArray scratch_;
    // Holds the new content locked while it is written and put in place.
    int hold_ = -1;
};

} // namespace platform
