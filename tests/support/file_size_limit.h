// A limit on the size of the files this process writes, for as long as it lives: a write
// beyond it fails as on a full disk, also for root, whom permission bits do not stop.
#pragma once

#include <csignal>
#include <sys/resource.h>

class TFileSizeLimit {
  public:
    explicit TFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &Old);
        // Without this the process would be ended by SIGXFSZ instead of seeing the failure.
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = Old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &Old);
        std::signal(SIGXFSZ, OldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

  private:
    rlimit Old{};
    void (*OldHandler)(int) = SIG_DFL;
};
