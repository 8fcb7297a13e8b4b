/*
 * Swaps descriptor 2 for /dev/null and back again; a negative m_saved means nothing was swapped.
 */
#include "frontend/platform/quiet_stderr.h"

#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define KAIRON_HAS_FD 1
#endif

namespace kairon::frontend {

quiet_stderr::quiet_stderr() {
#ifdef KAIRON_HAS_FD
    // Text buffered before the swap still goes to the real standard error.
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    m_saved = ::dup(2);
    if (m_saved >= 0) ::dup2(null, 2);
    ::close(null);
#endif
}

quiet_stderr::~quiet_stderr() {
#ifdef KAIRON_HAS_FD
    if (m_saved < 0) return;
    std::fflush(stderr);
    ::dup2(m_saved, 2);
    ::close(m_saved);
#endif
}

}  // namespace kairon::frontend
