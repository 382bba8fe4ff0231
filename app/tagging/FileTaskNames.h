#pragma once

#include <QString>

#include <string>
#include <unordered_map>

// The names the folder and file commands give: whether a typed name can name an entry, whether
// a folder already holds it, and the name of a copy beside its original. The program's
// collection is shared with file systems that ignore letter case, so two names that differ
// only in case count as one here.
namespace FileTaskNames {

// Not ".", "..", or a text holding "/": each would lead out of the folder it is meant for.
bool IsUsableName(const QString& cName);
// What the user is told of a name IsUsableName refuses.
QString RefusedNameText(const QString& cName);

// The full path of the entry of cFolder, other than the one named cOwnName, whose name is
// cName in any letter case; empty when there is none. Hidden entries and links count.
QString TakenName(const QString& cFolder, const QString& cName, const QString& cOwnName = {});

// The names of a folder read once, for a command that puts many entries into it: TakenName for
// each without reading the folder again for each, the names the command adds told as it adds
// them.
class FolderNamesTaken {
public:
    explicit FolderNamesTaken(const QString& cFolder);

    // As TakenName(cFolder, cName, cOwnName).
    QString Taken(const QString& cName, const QString& cOwnName = {}) const;
    void Add(const QString& cName);

private:
    QString folder_;
    std::unordered_multimap<std::u32string, QString> names_; // by the name case-folded
};

// The first of "Copy Of " + cName, "Copy Of Copy Of " + cName, ... that cParent does not hold;
// empty once the name would be longer than 250 characters.
QString CopyName(const QString& cParent, const QString& cName);

} // namespace FileTaskNames
