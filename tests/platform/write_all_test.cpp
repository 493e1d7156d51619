// Writing all of a buffer: every byte arrives in order however the system
// cuts the writes (a pipe takes a buffer's worth at a time, a signal breaks a
// blocked write off), and a write that fails gives its reason, never a
// silent success.
#include "platform/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>
#include <vector>

namespace qv {
namespace {

// Bytes that show any lost, doubled or reordered block.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919 + i / 4096) % 251);
  return bytes;
}

void IgnoreSignal(int) {}

// Fills the pipe whose writing end is `fd` until it takes no more; returns
// the bytes it holds.
std::string FillPipe(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  std::string held;
  const std::string filler = Pattern(512);
  for (;;) {
    const ssize_t n = write(fd, filler.data(), filler.size());
    if (n <= 0) break;
    held.append(filler, 0, static_cast<std::size_t>(n));
  }
  fcntl(fd, F_SETFL, flags);
  return held;
}

// Writes `bytes` into a pipe read by another thread and returns what
// WriteAll gave; `received` takes what came out of the pipe after `held`,
// the bytes already in it.  With `interrupt` the pipe is full when the
// write begins, so that it blocks before taking a byte, and the reader
// sends the writer signals for a while before it reads: each breaks the
// blocked write off without a byte written (EINTR).
int ThroughPipe(const std::string& bytes, bool interrupt, std::string& held,
                std::string& received) {
  int ends[2];
  EXPECT_EQ(pipe(ends), 0);
  held = interrupt ? FillPipe(ends[1]) : std::string();
  const pthread_t writer = pthread_self();
  std::thread reader([&] {
    constexpr int kSignals = 20;
    for (int k = 0; interrupt && k < kSignals; ++k) {
      pthread_kill(writer, SIGUSR1);
      usleep(1000);  // the writer waits in write() meanwhile
    }
    char chunk[4096];
    for (;;) {
      const ssize_t n = read(ends[0], chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      received.append(chunk, static_cast<std::size_t>(n));
    }
  });
  const int result = WriteAll(ends[1], bytes);
  close(ends[1]);
  reader.join();
  close(ends[0]);
  return result;
}

TEST(WriteAll, EveryByteArrivesInOrder) {
  // A signal handler without SA_RESTART: a blocked write is broken off.
  struct sigaction handler {
  }, previous{};
  handler.sa_handler = IgnoreSignal;
  sigemptyset(&handler.sa_mask);
  handler.sa_flags = 0;
  ASSERT_EQ(sigaction(SIGUSR1, &handler, &previous), 0);

  struct Case {
    std::size_t size;
    bool interrupt;
  };
  // Larger than a pipe holds, so that the writes are cut.
  const std::vector<Case> cases = {{1, false}, {65536, false},    {(1 << 22) + 3, false},
                                   {1, true},  {(1 << 20), true}, {(1 << 22) + 3, true}};
  for (const Case& c : cases) {
    const std::string bytes = Pattern(c.size);
    std::string held, received;
    EXPECT_EQ(ThroughPipe(bytes, c.interrupt, held, received), 0) << c.size;
    EXPECT_EQ(received.size(), held.size() + bytes.size()) << c.size;
    EXPECT_TRUE(received == held + bytes) << c.size << (c.interrupt ? " interrupted" : "");
  }
  sigaction(SIGUSR1, &previous, nullptr);
}

TEST(WriteAll, AFailedWriteGivesItsReason) {
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  const int readOnly = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(readOnly, 0);
  struct Case {
    const char* what;
    int fd;
    int err;
  };
  std::vector<Case> cases = {{"a file opened for reading", readOnly, EBADF},
                             {"no file", -1, EBADF}};
  if (full >= 0) cases.push_back({"a full device", full, ENOSPC});
  for (const Case& c : cases) EXPECT_EQ(WriteAll(c.fd, "some bytes"), c.err) << c.what;
  // Nothing to write is written without a call, whatever the file.
  EXPECT_EQ(WriteAll(-1, ""), 0);
  if (full >= 0) close(full);
  close(readOnly);
}

}  // namespace
}  // namespace qv
