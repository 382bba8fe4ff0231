#pragma once

#include <QString>

#include <functional>

// The busy pointer of one command, for the commands that report their own failures: the
// system error message takes back one busy level itself, so a failure is reported with exactly
// one level held for it and none of the command's left behind.
class CommandBusy {
public:
    // On with the registered windows disabled; sections nest.
    void on();
    void off();

    // Runs the command; a failure is reported under cName and ends it.
    static void Run(const QString& cName, const std::function<void(CommandBusy&)>& command);

private:
    void report(const QString& cName);

    int levels_ = 0;
};
