#pragma once

namespace testsupport {

// A loopback port nobody listens on right now.
int freePort();

}  // namespace testsupport
