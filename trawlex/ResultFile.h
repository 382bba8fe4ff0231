#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QFileDevice;

// The search result file: one line per entry, UTF-8, each ended by CR LF. Written anew, it
// is built beside the old file and takes its place when the search ends, so a search that
// fails leaves the old file whole; appended to, it grows in place. With no name nothing is
// written. A line that cannot be written is an error of the search, never a silent loss.
class ResultFile {
public:
    ResultFile(const QString& path, bool append);
    ~ResultFile();
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    void writeLine(const QString& line);
    // Writes what is pending and closes the file; the lines written so far stay.
    void finish();

private:
    void writePending();

    std::unique_ptr<QFileDevice> file_;
    QByteArray pending_;
};
