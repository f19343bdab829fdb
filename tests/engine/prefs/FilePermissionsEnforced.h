#pragma once

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

/// While it lives, file modes bind this thread even when it runs as root: the capabilities that
/// override them are dropped from its effective set, and restored afterwards.
class FilePermissionsEnforced {
public:
    FilePermissionsEnforced()
    {
        if (syscall(SYS_capget, &_header, _saved) != 0) {
            ADD_FAILURE() << "capget failed";
            return;
        }
        __user_cap_data_struct reduced[2] = {_saved[0], _saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        if (syscall(SYS_capset, &_header, reduced) != 0) {
            ADD_FAILURE() << "capset failed";
        }
    }
    ~FilePermissionsEnforced() { syscall(SYS_capset, &_header, _saved); }
    FilePermissionsEnforced(const FilePermissionsEnforced&) = delete;
    FilePermissionsEnforced& operator=(const FilePermissionsEnforced&) = delete;

private:
    __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct _saved[2]{};
};
