#pragma once

#include "app/tagging/TagValues.h"

#include <QString>
#include <QStringList>

// The new tag values of a run that a tag cannot hold letter for letter: ID3v1 and Lyrics3 hold
// Windows-1252 only, and every other letter is written as "?", which a later rename from the
// tags would carry into the file's name. Gathered before anything is written, so that the user
// is asked first.
class UnholdableTagText {
public:
    // Notes the file's text fields that hold a letter the tag cannot; an empty value is no change.
    // The genre is no text of the tag but a number from the genre table.
    void Add(const QString& cPath, const TagValues& values);
    bool Any() const { return !entries_.isEmpty(); }

    // Which files and fields, and whether to write them all the same.
    QString Question() const;

    // Whether the tag holds every letter of the text.
    static bool Holds(const QString& cText);

private:
    // A file's path and its fields, a line each.
    QStringList entries_;
};

// Without such values, true; else the question, Cancel the default, and true for OK only.
bool MayWriteTagText(const UnholdableTagText& text);
