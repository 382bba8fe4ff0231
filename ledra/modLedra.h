#pragma once

#include <QString>

#include <functional>

class clsFileDialog;

// What the members of the database library share: the file dialog component, created on
// first use and kept for the life of the process, and the record-lock rule.
namespace modLedra {

clsFileDialog& fileDialog();

// Runs one step of a member. A failing step becomes the current error and goes to the lock
// test (messages on) under the member's lock name: while that says the lock has cleared,
// the step runs again. False when the member is to end with its failure result.
bool runWithLockRule(const QString& lockName, const std::function<void()>& step);

// Blanks removed at both ends (blanks only, as the list functions trim).
QString trimmedBlanks(const QString& text);

} // namespace modLedra
