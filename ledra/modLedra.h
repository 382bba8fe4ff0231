#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class clsFileDialog;
class clsProgress;
class clsTextViewer;

// What the members of the database library share: the file dialog and text report window
// components, created on first use and kept for the life of the process, and the record-lock
// rule.
namespace modLedra {

clsFileDialog& fileDialog();
clsTextViewer& textViewer();

// The record-lock rule of Common for a step of this library.
bool runWithLockRule(const QString& lockName, const std::function<void()>& step);

// Blanks removed at both ends (blanks only, as the list functions trim).
QString trimmedBlanks(const QString& text);

// A table or field name in brackets; a "]" inside it is doubled, so the name cannot end early.
QString bracketed(const QString& name);

// The number of rows of a table.
std::int32_t tableRowCount(platform::Database& db, const QString& table);

// The Yes/No question before a drop, No the default: true for Yes.
bool confirmed(const QString& question);

// The names of the database's user tables (neither system bit set) in the engine's order; none
// for a database without tables.
QStringList userTables(platform::Database& db);

// One item of a batch of nTotal done: the progress dialog the caller shows is stepped and the
// window system's messages are handled. True when the user has cancelled.
bool stepCancelled(clsProgress& progress, std::int32_t nTotal);

} // namespace modLedra
