// A file written by our generators through a 1 MB buffer: bytes go out in
// large writes, and a failure to open, write or close ends the generator with
// the system's reason (a generator has no one to report to but its caller).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace qv::tools {

class BufferedOutput {
 public:
  explicit BufferedOutput(const std::string& path)
      : file_(std::fopen(path.c_str(), "wb")), path_(path) {
    if (file_ == nullptr) Fail();
  }
  ~BufferedOutput() {
    Flush();
    if (std::fclose(file_) != 0) Fail();
  }
  BufferedOutput(const BufferedOutput&) = delete;
  BufferedOutput& operator=(const BufferedOutput&) = delete;

  void Write(const char* bytes, std::size_t size) {
    buffer_.append(bytes, size);
    if (buffer_.size() > kBufferBytes) Flush();
  }
  void Write(std::string_view text) { Write(text.data(), text.size()); }

 private:
  static constexpr std::size_t kBufferBytes = std::size_t{1} << 20;
  void Flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) Fail();
    buffer_.clear();
  }
  [[noreturn]] void Fail() {
    std::perror(path_.c_str());
    std::exit(1);
  }
  std::FILE* file_;
  std::string path_;
  std::string buffer_;
};

}  // namespace qv::tools
