#pragma once

#include "platform/files/SaveFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A work file written whole: the new content goes to a file of its own beside the old one and
// takes the old one's place only when finished, so a writer that fails or is abandoned
// part-way leaves the old file whole, and no reader ever sees half a file.
class WholeFileWriter {
public:
    // Raises a run-time error when the file cannot be made.
    explicit WholeFileWriter(const QString& cFile);
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Raises a run-time error when the bytes cannot be written.
    void append(QByteArrayView bytes);
    // Puts the file in place of the old one; raises a run-time error when it cannot.
    void finish();

private:
    void writePending();

    platform::SaveFile file_;
    QByteArray pending_;
};
