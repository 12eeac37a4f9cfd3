/*
 * Holds the table of commit system calls, filled with the real ones at compile time, and hands it
 * out by reference.
 */
#include "platform/CommitCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace orvin::platform {

namespace {

constinit CommitCalls calls{::fsync, ::syncfs, ::rename, ::renameat2, ::link};

} // namespace

CommitCalls& commitCalls()
{
    // The reference is mutable, so an entry a test replaces is used by every later caller until it
    // is put back.
    return calls;
}

} // namespace orvin::platform
