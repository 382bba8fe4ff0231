#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Runs of a program of the tests under strace, killed at the n-th call of a system call, as a
// crash or a power cut would end it there.
namespace platform::testing {

// Whether strace can trace a child here: a machine that does not allow ptrace refuses it.
bool straceRuns();

// How often the program, run with `idle` (its start alone), makes the call before it does any
// work: a kill there could not be told from one at any other start.
int callsBeforeWork(const QString& program, const QStringList& idle, const QString& syscall);

// How a run of the program with the arguments ended: its exit code, or nothing when the kill
// injected at that call of the system call struck. Its output goes to `output` when given.
std::optional<int> runKilledAt(const QString& program, const QString& syscall, int invocation,
                               const QStringList& arguments, QByteArray* output = nullptr);

} // namespace platform::testing
