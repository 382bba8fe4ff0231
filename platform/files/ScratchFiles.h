#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The names of the files the program makes beside a file, for its own work on that file: new
// content that takes the file's place once whole, and notes of what it knows of the file. A
// user keeps copies of their own beside these files ("Jubilox.ledra.backup"), so each name is
// one only the program makes: hidden, and marked as the program's own,
// ".<name>.jubilox-<kind>" for a note and ".<name>.jubilox-<kind>-XXXXXX" for new content.
// A killed program leaves the latter behind, and these names alone are what the cleanups take
// away. New content of a whole-file write is held locked (flock) while it is written and put in
// place, so that a write under way, of this process or another, is never taken for a leftover.
namespace platform::ScratchFiles {

// What the new content is for; each kind's names are its own.
inline constexpr char kSave[] = "save";       // a whole-file write
inline constexpr char kCompact[] = "compact"; // a catalogue made anew to replace the one there
inline constexpr char kMove[] = "move";       // a file's copy on its way to another file system
inline constexpr char kCopy[] = "copy";       // a copy on its way to its name, the source staying
inline constexpr char kWork[] = "work";       // a file one piece of work uses, and removes, alone

// The folder and the first part of every name of the kind beside the file, as the system's
// bytes; six letters or digits complete it. The file's name is cut to leave room for the rest.
QByteArray prefix(const QString& file, const char* kind);
// The mkstemp() template of a name of the kind beside the file.
QByteArray nameTemplate(const QString& file, const char* kind);
// A name of the kind beside the file with its six letters or digits drawn at random, for a
// caller that makes the file itself without replacing anything, and draws again when taken.
QByteArray randomName(const QString& file, const char* kind);
// Whether the path is one of those names of the kind beside the file.
bool isNameOf(const QByteArray& path, const QString& file, const char* kind);
// The same for a file named by its absolute path as the system's bytes, which a name that is
// not valid UTF-8 needs.
QByteArray prefix(const QByteArray& file, const char* kind);
QByteArray randomName(const QByteArray& file, const char* kind);
bool isNameOf(const QByteArray& path, const QByteArray& file, const char* kind);

// The note of the kind the program keeps beside the file.
QString noteFile(const QString& file, const char* kind);

// Removes what killed work left beside each of the given files and beside the notes kept
// beside them: new content of whole-file writes and new catalogues, with the journal files
// SQLite made beside them, and files and folders of one piece of work. Through a symbolic link,
// the folder of the file it names is looked in too, where new content of that file is made.
// Only regular files of this user under exactly those names go, and only when nobody holds
// them; a folder goes only as removeWorkFolder takes it, and a link or another user's file
// stays. Called while the program holds its data folder to itself. Returns how many were
// removed.
int removeLeftovers(const QStringList& files);

// Removes a folder of one piece of work with what is in it: the regular files of this user that
// nobody holds. Anything else in it keeps it, and a link or another user's folder is never
// looked into. Returns whether it is gone.
bool removeWorkFolder(const QByteArray& folder);

// Removes the new content that killed whole-file writes of the file left beside it, when nobody
// holds it; called as the file is written whole again. Returns how many were removed.
int removeSaveLeftovers(const QString& file);
// Removes the new content that killed whole-file writes left in a folder the program keeps
// files of its own in (playlists, window descriptions), whatever file it was for, when nobody
// holds it. Returns how many were removed.
int removeSaveLeftoversIn(const QString& folder);

} // namespace platform::ScratchFiles
