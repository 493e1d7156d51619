// quavelor-eval run as a separate program by the tests: with a given input
// through a file (common/program_run.h), or as a child on two pipes that the
// test talks to line by line with bounded waits.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/program_run.h"

namespace qv::test {

// A model with slopes that differ from node to node, so that a wrong node, a
// wrong weight or a wrong frame shows in the last digit of N and the
// deflection.
inline int32_t Rugged(int row, int col) {
  return 2500000 + 900 * row - 700 * col + (row * 7919 + col * 104729) % 2001 - 1000;
}

// Whether a command of another program (cct, gdalinfo…) is on the path.
inline bool Installed(const char* command) {
  return std::system(("command -v " + std::string(command) + " >/dev/null 2>&1").c_str()) == 0;
}

// The whole standard output of a shell command line.
inline std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// Runs quavelor-eval with `arguments` (shell words) and `input` on its
// standard input; `environment`, when given, are the words of env(1) that
// change its environment alone ("-u NAME", "NAME=VALUE").
inline ProgramRun RunEval(const std::string& arguments, const std::string& input,
                          const std::string& environment = {}) {
  return RunShell(
      (environment.empty() ? "" : "env " + environment + " ") + kEvalBinary + " " + arguments,
      input);
}

// Standard error without the line that tells the model in use, which the
// command writes whenever it reads a model.
inline std::string WithoutModelLine(const std::string& err) {
  const std::string told = "quavelor-eval: model quasi-geoidy: ";
  std::string rest;
  size_t start = 0;
  for (size_t end; start < err.size(); start = end + 1) {
    end = err.find('\n', start);
    if (end == std::string::npos) end = err.size();
    if (err.compare(start, told.size(), told) != 0) rest += err.substr(start, end - start + 1);
  }
  return rest;
}

// quavelor-eval as a child whose standard input and output are pipes held by
// the test; its standard input stays open until CloseInput().
class EvalChild {
 public:
  explicit EvalChild(const std::vector<std::string>& arguments) {
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "pipe";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], STDIN_FILENO);
      dup2(fromChild[1], STDOUT_FILENO);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(kEvalBinary.c_str()));
      for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(kEvalBinary.c_str(), argv.data());
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
  }
  ~EvalChild() {
    CloseInput();
    if (out_ >= 0) close(out_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  void Send(const std::string& text) {
    ASSERT_EQ(write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void CloseInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
  }

  // The next line of output without its LF, or no value when none arrives
  // within `wait`.
  std::optional<std::string> ReadLine(std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
      const size_t lf = pending_.find('\n');
      if (lf != std::string::npos) {
        std::string line = pending_.substr(0, lf);
        pending_.erase(0, lf + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(out_, buffer, sizeof buffer);
      if (n <= 0) return std::nullopt;
      pending_.append(buffer, static_cast<size_t>(n));
    }
  }

  // The exit status after the input is closed, or -1.
  int Wait() {
    CloseInput();
    int raw = 0;
    if (waitpid(pid_, &raw, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string pending_;
};

}  // namespace qv::test
