// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial/QtSerialPort.h"

#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <unistd.h>

// For a death test's child: opens the device as an ordinary user (root, who opens any device
// whatever its permissions, first becomes the user "nobody") and says the advice on standard
// error. Exits 0 when the open failed for want of permission, 1 when it did not, 2 when the
// child could not become an ordinary user.
[[noreturn]] inline void OpenWithoutPermission(const std::string& device) {
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
            setuid(nobody->pw_uid) != 0) {
            std::fprintf(stderr, "cannot become an ordinary user\n");
            std::exit(2);
        }
    }
    QtSerialPort port;
    // The open below is what this child reports on; a refused setting would show there.
    (void)port.SetPort(device);
    (void)port.SetSettings("9600,n,8,1");
    const bool opened = port.Open();
    std::fprintf(stderr, "%s\n", port.LastOpenFailureAdvice().c_str());
    std::exit(!opened && port.LastOpenFailure() == OpenFailure::PermissionDenied ? 0 : 1);
}
