/*
 * Holds one process-wide set of injected faults behind a mutex: path rules per operation, read
 * rules by offset, a rename limit, and one pending strike and one pending act that count down by
 * questions. The setters add or replace under the lock, and clear resets everything. Each isDenied
 * call is one question: it may run the act, then strike, then test the rules. failsRead checks an
 * atomic flag before it takes the lock.
 */
#include "platform/files/FileFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>

#include <atomic>
#include <utility>
#include <csignal>

namespace platform {

namespace {

struct Rule {
    QString path;
    FileOperations operations;
};

struct ReadRule {
    QString path;
    qint64 offset;
};

enum class Strike { Refuse, Kill };

struct Faults {
    QMutex mutex;
    QList<Rule> rules;
    QList<ReadRule> readRules;
    // Every read asks: without a rule the answer comes without the lock.
    std::atomic<bool> anyReadRule = false;
    RenameLimit renameLimit = RenameLimit::None;
    int questionsToStrike = 0; // 0: no strike pending
    Strike strike = Strike::Refuse;
    int questionsToAct = 0; // 0: no act pending
    std::function<void()> act;
};

Faults& faults()
{
    // A function-local static, built on first use; the language makes that first build happen once
    // even when several threads arrive together.
    static Faults instance;
    return instance;
}

void strikeAt(int question, Strike strike)
{
    Faults& f = faults();
    QMutexLocker lock(&f.mutex);
    f.questionsToStrike = question;
    f.strike = strike;
}

// Rules and questions are compared in this one form: absolute, with "." and ".." taken out as
// text, not by resolving links. For example, "b/../c/" from "/a" gives "/a/c".
QString normalised(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The added slash stops a rule on a prefix of a longer name. The rule "/data" covers "/data" and
// "/data/x", but not "/database".
bool covers(const QString& rulePath, const QString& path)
{
    if (path == rulePath)
        return true;
    const QString folder = rulePath.endsWith(u'/') ? rulePath : QString(rulePath + u'/');
    return path.startsWith(folder);
}

} // namespace

void FileFaults::deny(const QString& path, FileOperations operations)
{
    Faults& f = faults();
    QMutexLocker lock(&f.mutex);
    f.rules.append(Rule{normalised(path), operations});
}

void FileFaults::failReadsFrom(const QString& path, qint64 offset)
{
    Faults& f = faults();
    QMutexLocker lock(&f.mutex);
    f.readRules.append(ReadRule{normalised(path), offset});
    // Stays true until clear, so that failsRead can skip the lock whenever no read rule was ever
    // set.
    f.anyReadRule = true;
}

void FileFaults::limitRename(RenameLimit limit)
{
    Faults& f = faults();
    QMutexLocker lock(&f.mutex);
    f.renameLimit = limit;
}

void FileFaults::refuseAt(int question) { strikeAt(question, Strike::Refuse); }

void FileFaults::killAt(int question) { strikeAt(question, Strike::Kill); }

void FileFaults::actAt(int question, std::function<void()> act)
{
    Faults& f = faults();
    QMutexLocker lock(&f.mutex);
    f.questionsToAct = question;
    f.act = std::move(act);
}

void FileFaults::clear()
{
    Faults& f = faults();
    QMutexLocker lock(&f.mutex);
    f.rules.clear();
    f.readRules.clear();
    f.anyReadRule = false;
    f.renameLimit = RenameLimit::None;
    f.questionsToStrike = 0;
    f.questionsToAct = 0;
    f.act = nullptr;
}

bool FileFaults::isDenied(const QString& path, FileOperation operation)
{
    Faults& f = faults();
    QMutexLocker lock(&f.mutex);
    // The act is counted before the strike. An act and a strike set for the same n both take the
    // n-th question, with the act first. With actAt(2), the first call goes from 2 to 1, and the
    // second reaches 0 and runs the act.
    if (f.questionsToAct > 0 && --f.questionsToAct == 0) {
        // Run unlocked: the act may go through the file layer itself.
        const std::function<void()> act = std::exchange(f.act, nullptr);
        lock.unlock();
        act();
        lock.relock();
    }
    if (f.questionsToStrike > 0 && --f.questionsToStrike == 0) {
        // SIGKILL cannot be caught, so the process ends here without unwinding. The return below
        // is reached only for Refuse.
        if (f.strike == Strike::Kill)
            std::raise(SIGKILL);
        return true;
    }
    if (f.rules.isEmpty())
        return false;
    const QString target = normalised(path);
    for (const Rule& rule : std::as_const(f.rules)) {
        // A rule made with several flags answers for each one of them.
        if (rule.operations.testFlag(operation) && covers(rule.path, target))
            return true;
    }
    return false;
}

bool FileFaults::isDenied(const QByteArray& path, FileOperation operation)
{
    return isDenied(QFile::decodeName(path), operation);
}

bool FileFaults::failsRead(const QString& path, qint64 offset, qint64 count)
{
    Faults& f = faults();
    if (!f.anyReadRule)
        return false;
    QMutexLocker lock(&f.mutex);
    const QString target = normalised(path);
    for (const ReadRule& rule : std::as_const(f.readRules)) {
        // A read covers [offset, offset + count). With a rule at 100, 10 bytes from 90 pass, while
        // 10 from 91 fail. Only the exact path matches, not the files below a folder.
        if (rule.path == target && offset + count > rule.offset)
            return true;
    }
    return false;
}

RenameLimit FileFaults::renameLimit()
{
    Faults& f = faults();
    QMutexLocker lock(&f.mutex);
    return f.renameLimit;
}

} // namespace platform
