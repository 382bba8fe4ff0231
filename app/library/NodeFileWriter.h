#pragma once

#include "app/library/WholeFileWriter.h"

#include <QString>

// The catalogue tree's node file: one line a node, the parent's key, "|", the node's key, "|",
// the node's text, each line ended by CR LF, UTF-8 without a byte-order mark, no header. Keys
// are lower case; texts keep their letter case. Written whole: readers see the old file or
// the finished new one.
class NodeFileWriter {
public:
    // Raises a run-time error when the file cannot be made.
    explicit NodeFileWriter(const QString& cFile);

    // Raises a run-time error when the line cannot be written.
    void writeNode(const QString& cParentKey, const QString& cNodeKey, const QString& cText);
    // Puts the file in place of the old one; raises a run-time error when it cannot.
    void finish();

private:
    WholeFileWriter file_;
};
