#pragma once

#include "app/library/WholeFileWriter.h"

#include <QString>

// The catalogue tree's node file: one line a node, the parent's key, "|", the node's key, "|",
// the node's text, each line ended by CR LF, UTF-8 without a byte-order mark, no header.
// Written whole: readers see the old file or the finished new one.
//
// What a reader can rely on, whatever the tags hold:
// - a key is case-folded (lower case), and never holds "|", CR or LF nor ends in a blank:
//   those characters (blanks only at the end), and "%" itself, are written as "%" and two
//   lower-case hex digits of their code ("%7c", "%0d", "%0a", "%20", "%25"), so distinct
//   names keep distinct keys;
// - a text never holds CR or LF (each line break becomes a blank) but may hold "|": it is
//   everything after the second "|" of its line.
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
