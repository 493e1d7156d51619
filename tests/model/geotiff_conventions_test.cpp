// The capture of libtiff's messages: each thread's capture holds the errors
// libtiff reported on that thread alone, and nothing once it has ended.
#include "model/geotiff_conventions.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <string>
#include <thread>
#include <vector>

namespace qv {
namespace {

// Four threads each raise 2000 libtiff errors under a capture of their own. After every error that
// capture must hold that thread's newest message, formatted as module, colon, space and text (for
// example "thread: 2 error 17"). A message from another thread, or an older one, shows up as a
// mismatch.
TEST(TiffMessages, CaptureTheLastErrorOfTheirThread) {
  constexpr int kThreads = 4, kErrors = 2000;
  std::vector<std::string> last(kThreads);
  std::vector<bool> sawOnlyOwn(kThreads, true);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &last, &sawOnlyOwn] {
      const TiffMessageCapture messages;
      for (int k = 0; k < kErrors; ++k) {
        TIFFError("thread", "%d error %d", t, k);
        const std::string expected = "thread: " + std::to_string(t) + " error " + std::to_string(k);
        // A mismatch is only recorded here and checked after the join, so a failing thread still
        // runs all its errors.
        if (messages.ErrorOr("") != expected) sawOnlyOwn[static_cast<size_t>(t)] = false;
      }
      last[static_cast<size_t>(t)] = messages.ErrorOr("");
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_TRUE(sawOnlyOwn[static_cast<size_t>(t)]) << "thread " << t;
    EXPECT_EQ(last[static_cast<size_t>(t)],
              "thread: " + std::to_string(t) + " error " + std::to_string(kErrors - 1));
  }
}

// A warning does not fill the capture, so ErrorOr hands back its fallback unchanged.
TEST(TiffMessages, GiveTheFallbackWithoutAnError) {
  const TiffMessageCapture messages;
  TIFFWarning("module", "a warning is dropped");
  EXPECT_EQ(messages.ErrorOr("none"), "none");
}

// The inner capture receives the error while it lives, and the outer one gets nothing from it.
// Once the inner capture ends, errors reach the outer one again. With a null module the message is
// the bare text, "inner".
TEST(TiffMessages, InnerCaptureTakesTheMessagesUntilItEnds) {
  const TiffMessageCapture outer;
  {
    const TiffMessageCapture inner;
    TIFFError(nullptr, "inner");
    EXPECT_EQ(inner.ErrorOr(""), "inner");
  }
  EXPECT_EQ(outer.ErrorOr("none"), "none");
  TIFFError(nullptr, "outer");
  EXPECT_EQ(outer.ErrorOr(""), "outer");
}

}  // namespace
}  // namespace qv
