/*
 * Takes CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH out of the calling thread's effective set with
 * the raw capget and capset calls, and the destructor sets the saved sets back. The permitted set
 * is left as it was, so the capabilities can be taken up again.
 */
#include "platform/testing/PermissionsBind.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace platform::testing {

namespace {

// Pid 0 names the calling thread.
__user_cap_header_struct header() { return {_LINUX_CAPABILITY_VERSION_3, 0}; }

} // namespace

PermissionsBind::PermissionsBind()
{
    __user_cap_header_struct head = header();
    // When reading fails, nothing changes and setAside_ stays false, so the destructor leaves the
    // thread alone.
    if (::syscall(SYS_capget, &head, saved_) != 0)
        return;
    __user_cap_data_struct bound[_LINUX_CAPABILITY_U32S_3] {};
    for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i)
        bound[i] = saved_[i];
    // Both capabilities lie in the first word.
    bound[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
    setAside_ = ::syscall(SYS_capset, &head, bound) == 0;
}

PermissionsBind::~PermissionsBind()
{
    if (!setAside_)
        return;
    __user_cap_header_struct head = header();
    ::syscall(SYS_capset, &head, saved_);
}

} // namespace platform::testing
