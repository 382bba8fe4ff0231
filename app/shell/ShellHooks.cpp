/*
 * Hands out the process's one hook table, built on first use with do-nothing defaults.
 */
#include "app/shell/ShellHooks.h"

ShellHooks& shellHooks()
{
    static ShellHooks hooks;
    return hooks;
}
