/*
 * Tests the effective user id, so set-user-id programs count too.
 */
#include "platform/account.h"

#include <unistd.h>

namespace platform {

bool running_as_root() {
    return geteuid() == 0;
}

} // namespace platform
