#pragma once

#include <linux/capability.h>

namespace platform::testing {

// While it lives, file permissions bind the calling thread as they bind any user: root's
// overriding of them is set aside, and taken up again at the end. A test run as root sees a
// read-only file of its own refused as the user meets it.
class PermissionsBind {
public:
    PermissionsBind();
    ~PermissionsBind();
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

private:
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3] {};
    bool setAside_ = false;
};

} // namespace platform::testing
