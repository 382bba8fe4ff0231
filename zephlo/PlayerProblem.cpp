#include "zephlo/PlayerProblem.h"

using namespace Qt::StringLiterals;

namespace PlayerProblem {

namespace {
const QString kStart = u"Zephlo ["_s;
// The player's own mark of a pause, never a problem.
const QString kPaused = u"Paused"_s;
} // namespace

QString title(const QString& problem) { return kStart + problem + u']'; }

QString in(const QString& title)
{
    if (!title.startsWith(kStart) || !title.endsWith(u']'))
        return {};
    const QString problem = title.sliced(kStart.size(), title.size() - kStart.size() - 1);
    return problem == kPaused ? QString() : problem;
}

} // namespace PlayerProblem
