// Runs the coordinate transformation command `cct` (Debian package proj-bin)
// as an independent reference for the tests: one call per batch of points,
// since the command is slow to start.
#pragma once

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::test {

inline bool CctInstalled() {
  return std::system("command -v cct >/dev/null 2>&1") == 0;
}

// The answer of `cct` for one input line: its first three output columns, or
// no value where cct reports the point as not transformable.
using CctRecord = std::optional<std::array<long double, 3>>;

// The records `cct <arguments>` answers for `lines` (one point each), in
// their order; output lines that are neither a point nor a failure are left
// out.  Throws when the input file cannot be made.
inline std::vector<CctRecord> CctRecords(const std::string& arguments,
                                         const std::vector<std::string>& lines) {
  std::string inputPath = (std::filesystem::temp_directory_path() / "qvcct-XXXXXX").string();
  const int fd = mkstemp(inputPath.data());
  if (fd < 0) throw std::runtime_error("cannot create a temporary file for cct");
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);

  std::vector<CctRecord> out;
  if (written) {
    const std::string command = "cct " + arguments + " " + inputPath + " 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[512];
      bool reasonFollows = false;
      while (std::fgets(buffer, sizeof buffer, pipe)) {
        // A failed point: "# Record N TRANSFORMATION ERROR: …", then " (reason)".
        if (buffer[0] == '#') {
          out.emplace_back();
          reasonFollows = true;
          continue;
        }
        if (reasonFollows && buffer[0] == ' ' && buffer[1] == '(') {
          reasonFollows = false;
          continue;
        }
        reasonFollows = false;
        std::array<long double, 3> v{};
        char* p = buffer;
        char* end = nullptr;
        bool ok = true;
        for (long double& x : v) {
          x = std::strtold(p, &end);
          ok = ok && end != p;
          p = end;
        }
        if (ok) out.emplace_back(v);
      }
      pclose(pipe);
    }
  }
  unlink(inputPath.c_str());
  return out;
}

// Throws unless cct answered `answered` records for `lines`.
inline void RequireCctAnswers(size_t answered, const std::string& arguments,
                              const std::vector<std::string>& lines) {
  if (answered != lines.size()) {
    throw std::runtime_error("cct answered " + std::to_string(answered) + " lines for " +
                             std::to_string(lines.size()) + " points: cct " + arguments);
  }
}

// The first three output columns of `cct <arguments>` for each input line
// ("x y z", e.g. "lon lat h" in degrees and metres).  Throws when the command
// fails or answers with fewer lines than given (a point it cannot transform
// included).
inline std::vector<std::array<long double, 3>> RunCct(const std::string& arguments,
                                                      const std::vector<std::string>& lines) {
  std::vector<std::array<long double, 3>> out;
  for (const CctRecord& record : CctRecords(arguments, lines)) {
    if (record) out.push_back(*record);
  }
  RequireCctAnswers(out.size(), arguments, lines);
  return out;
}

// The third output column of `cct <arguments>` for each input line, or no
// value where cct reports the point as not transformable (outside a grid or
// on its NoData nodes).  Throws when the answers do not match the lines.
inline std::vector<std::optional<long double>> RunCctHeights(
    const std::string& arguments, const std::vector<std::string>& lines) {
  std::vector<std::optional<long double>> out;
  for (const CctRecord& record : CctRecords(arguments, lines)) {
    out.push_back(record ? std::optional<long double>((*record)[2]) : std::nullopt);
  }
  RequireCctAnswers(out.size(), arguments, lines);
  return out;
}

}  // namespace qv::test
