#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// One file operation as handed from clsMovrane to the engines that carry it out.
namespace ShellOperation {

inline constexpr int kMove = 1;
inline constexpr int kCopy = 2;
inline constexpr int kDelete = 3;
inline constexpr int kRename = 4;

inline constexpr std::int16_t kSilent = 4;              // no progress window
inline constexpr std::int16_t kRenameOnCollision = 8;   // a taken name gets a free one instead
inline constexpr std::int16_t kNoConfirmation = 16;     // ask nothing: nothing is replaced then
inline constexpr std::int16_t kAllowUndo = 64;          // delete to the trash
inline constexpr std::int16_t kFilesOnly = 128;         // a pattern takes files, not folders

struct Record {
    std::int32_t hWndOwner = 0;
    int operation = 0;
    QString from;
    QString to;
    std::int16_t flags = 0;
    // When given, each entry the user answered No to, and so left where it was, is added here.
    QStringList* leftByAnswer = nullptr;
    // When given, the entries the operation takes, in place of what `from` names; `to` is then
    // the folder that receives each under its own name.
    QStringList items;

    bool has(std::int16_t flag) const { return (flags & flag) != 0; }
};

// Carries out the operation; 0 only when it did what was asked.
std::int32_t run(const Record& record);

} // namespace ShellOperation
