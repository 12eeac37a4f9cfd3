#pragma once

#include <sys/resource.h>

namespace orvin::test {

// While it lives, the process (and what it starts) may open only `soft` descriptors: an
// output group then holds fewer files than it would.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t soft)
    {
        ::getrlimit(RLIMIT_NOFILE, &previous_);
        rlimit lower = previous_;
        lower.rlim_cur = soft;
        ::setrlimit(RLIMIT_NOFILE, &lower);
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &previous_); }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

private:
    rlimit previous_{};
};

} // namespace orvin::test
