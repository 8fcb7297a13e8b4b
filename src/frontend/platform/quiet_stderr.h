// Points the process's standard error at nothing for the lifetime of the object. The sound
// libraries under SDL (ALSA above all) write their own diagnostics straight to file
// descriptor 2 while SDL probes for a device; the player should see only the game's own
// one-line notice. Where there is no POSIX descriptor table it does nothing.
#pragma once

namespace kairon::frontend {

class quiet_stderr {
public:
    quiet_stderr();
    ~quiet_stderr();
    quiet_stderr(const quiet_stderr&) = delete;
    quiet_stderr& operator=(const quiet_stderr&) = delete;

private:
    int m_saved = -1;  // the original descriptor 2, restored on destruction
};

}  // namespace kairon::frontend
