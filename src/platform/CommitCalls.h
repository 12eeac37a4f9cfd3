#pragma once

namespace orvin::platform {

// The system calls that make a written file durable and give it its final name. Every output
// reaches the disk through this table, so that a test can watch their order, or make one fail
// as a failing disk would; otherwise it holds the system calls themselves.
struct CommitCalls {
    int (*fsync)(int fd);
    // Syncs the whole file system that holds fd: one call for a group of files.
    int (*syncfs)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*renameat2)(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags);
    int (*link)(const char* from, const char* to);
};

// The table in use. A test that replaces entries puts the previous table back when it ends.
CommitCalls& commitCalls();

} // namespace orvin::platform
