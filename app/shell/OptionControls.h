#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// What the options window shows and writes, apart from its widgets: the setting behind each
// control, the option tree's nodes, the pickers and the two list editors. Every value goes to
// the settings file the moment its control changes; the window has no Cancel.
namespace OptionControls {

enum class Kind {
    kText,   // a text box: its whole text, as typed
    kCheck,  // a check box: "1" ticked, "0" clear
    kChoice, // an array of option buttons: the index of the chosen one
};

struct Control {
    QString name; // the control's name, shared by every element of a control array
    Kind kind;
    QString section;
    QString key; // an array of check boxes writes the key followed by the element's index
};

// Every control that shows a setting, in the order the window fills them.
const QList<Control>& Controls();
// The key that a control, or element nIndex of a control array, writes.
QString KeyOf(const Control& control, std::optional<int> nIndex = std::nullopt);
QString Read(const Control& control);
void Write(const Control& control, std::optional<int> nIndex, const QString& cValue);
// A check box or an option tree node is shown ticked for any number but 0, as the code that
// acts on the flag reads it.
bool IsOn(const Control& control, std::optional<int> nIndex = std::nullopt);
// The element of an option button array that the stored number picks; it may name none.
std::int16_t ChoiceOf(const Control& control);
QString CheckValue(bool bTicked);

// The option tree: one node per flag of the browser's catalogue tree and track lists, keyed
// by its setting, in the order of adding; a node without a parent is a root.
struct TreeNode {
    QString key;
    QString text;
    QString parent;
};
const QList<TreeNode>& TreeNodes();
bool IsTreeTicked(const QString& cKey);
// "-1" ticked, "0" clear.
void WriteTreeFlag(const QString& cKey, bool bTicked);
// The roots always show ticked.
bool IsTreeRoot(const QString& cKey);
// A track-list column takes a change only when the program starts again.
bool IsColumnNode(const QString& cKey);
QString RestartNotice();
// Whether the restart notice has been shown in this run; it is shown once.
bool& RestartNoticeShown();

// A "..." button beside a text box: a file or folder picker that puts its choice in the box.
struct Picker {
    QString button;
    bool folder;
    QString title;
    QString filter; // of a file picker: descriptions and patterns joined by "|"
    QString target; // the text box
};
const QList<Picker>& Pickers();
// The folder the picker opens at for the box's text: a file picker the file's folder, a
// folder picker the folder itself.
QString StartFolder(const Picker& picker, const QString& cBoxText);
// The chosen file or folder; empty when the user cancelled.
QString Pick(const Picker& picker, std::int32_t hWndOwner, const QString& cBoxText);

// A list section of the settings file, edited in the list editor and shown in a list box,
// one record a line with its fields at the list box's tab stops.
struct ListEditor {
    QString button;
    QString list; // the list box
    QString tabStops;
    QString title;
    QString section;
    QString fields;
    QString columnWidths;
    QString fieldLengths;
    QString compulsory;
    QString folderFields;
    QString fileFields;
    QString choices;
};
const QList<ListEditor>& ListEditors();
// Shows the list editor over the section and returns when it is closed.
void EditList(const ListEditor& editor);
// The section's records, joined by CR LF, their fields joined by a tab.
QString ListText(const ListEditor& editor);

// Looks for the player's program file below the user's home folder, behind a wait box the
// user may cancel. A search that finds nothing or is cancelled gives cCurrent back, so the
// path that worked before stays.
QString FindPlayerProgram(std::int32_t hWndOwner, const QString& cCurrent);

} // namespace OptionControls
