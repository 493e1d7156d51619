// Writing the whole of a buffer to a file descriptor.  write(2) may take only
// some of the bytes, or be interrupted by a signal before it takes any; both
// are carried on until every byte is written or a write fails.
#pragma once

#include <string_view>

namespace qv {

// Writes all of `bytes` to `fd` (not owned).  Returns 0 when every byte was
// written, otherwise the errno of the write that failed; a write that takes no
// byte counts as a full device (ENOSPC).  Nothing is thrown, so that each
// caller can name its own file in the Error it makes (SystemError).
int WriteAll(int fd, std::string_view bytes);

}  // namespace qv
