/*
 * Hands out one process-wide Services object, whose pointers start null.
 */
#include "platform/services/Services.h"

namespace platform::services {

Services& installed() {
  static Services services;
  return services;
}

}  // namespace platform::services
