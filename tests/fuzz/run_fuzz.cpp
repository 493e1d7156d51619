// Fuzz target of a whole run: the input becomes a work folder (its first byte
// chooses which of the five input files exist and the frame; the rest is cut
// into the five files at 0x1E bytes; another bit chooses one thread or two),
// the run computes all enabled tasks on a synthetic model built once per
// process, and every result file must hold exactly one line per
// record accepted by the record test (task 4: plus its out-of-area lines and
// the end line).  The run's buffers and tables and the readers' block are
// kept from one input to the next, as a program that runs many times would
// keep them, so that an input costs its computation and not fresh memory.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "compute/run.h"
#include "compute/survey_io/line_reader.h"
#include "compute/survey_io/record.h"
#include "compute/tasks/run_memory.h"
#include "model/grid_cell.h"
#include "model/model_grid.h"
#include "model/quavelor_bin_file.h"

namespace {

namespace fs = std::filesystem;

const char* const kInputs[5] = {"bl", "blh_e", "blh_n", "deltah.gps", "blh.grs"};

class QuietHost : public qv::RunHost {
 public:
  void AdvanceGauge() override {}
  void HideDialog() override {}
  void MarkFilePresent(qv::DataFileId) override {}
  void ShowMessage(const std::string&) override {}
  void ShowInformation(const std::string&) override {}
  void EndProgram() override { ended = true; }
  bool ended = false;
};

void Check(bool condition) {
  if (!condition) std::abort();
}

const fs::path& Folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "qvfuzz-XXXXXX").string();
    return fs::path(mkdtemp(pattern.data()));
  }();
  return folder;
}

qv::ModelGrid MakeModel() {
  qv::ModelGrid made;
  for (int r = 0; r < qv::kQuavelorBinGeometry.rows; ++r) {
    for (int c = 0; c < qv::kQuavelorBinGeometry.cols; ++c) {
      made.data()[r * qv::kQuavelorBinGeometry.cols + c] = 3000000 + 100 * r - 50 * c;
    }
  }
  return made;
}

// The synthetic model, built once per process; every input runs on it.
const qv::ModelGrid& Model() {
  static const qv::ModelGrid grid = MakeModel();
  return grid;
}

long CountLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  long lines = 0;
  for (size_t i = 0; i + 1 < bytes.size(); ++i) lines += bytes[i] == '\r' && bytes[i + 1] == '\n';
  return lines;
}

// The block of the target's own readers, one open at a time.
qv::LineBlock& ReadBlock() {
  static qv::LineBlock block;
  return block;
}

// Records of `file` accepted by the record test with `minimum` fields.
long AcceptedRecords(const fs::path& file, int minimum) {
  qv::LineReader reader(file.string(), ReadBlock());
  qv::FieldList fields;
  std::string_view line;
  long accepted = 0;
  while (reader.Next(line))
    accepted += qv::IsDataRecord(fields, qv::SplitRecord(line, fields), minimum);
  return accepted;
}

struct PointList {
  long outside = 0;
  bool bad = false;  // a record that fails conversion stops the task
};

PointList ScanPoints(const fs::path& file) {
  PointList list;
  qv::LineReader reader(file.string(), ReadBlock());
  qv::FieldList fields;
  std::string_view line;
  while (reader.Next(line)) {
    if (!qv::IsDataRecord(fields, qv::SplitRecord(line, fields), 7)) continue;
    try {
      qv::PointRecord p = qv::ReadPointRecord(fields);
      auto cell = qv::LocateCell(qv::kQuavelorBinGeometry, qv::ArcSeconds(p.BDeg, p.BMin, p.BSec),
                                 qv::ArcSeconds(p.LDeg, p.LMin, p.LSec), qv::EdgeClamp::Off);
      list.outside += !cell.has_value();
    } catch (const qv::ConversionError&) {
      list.bad = true;
      return list;
    }
  }
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const fs::path& folder = Folder();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  unsigned flags = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  bool present[5];
  for (int i = 0; i < 5; ++i) {
    size_t cut = rest.find('\x1E');
    std::string_view part = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    present[i] = (flags >> i) & 1;
    if (present[i]) std::ofstream(folder / kInputs[i], std::ios::binary) << part;
  }

  qv::RunRequest request;
  request.workFolder = folder.string();
  request.frame = (flags & 0x20) ? qv::Frame::ETRF89 : qv::Frame::ETRF2000;
  // Both ways of the record loop: the run's own thread alone, and workers.
  request.threads = (flags & 0x40) ? 2 : 1;
  QuietHost host;
  static qv::RunMemory memory;
  qv::RunOutcome outcome = qv::RunWithModel(request, host, Model(), memory);

  bool task4 = present[3] && present[4];
  if (!present[0] && !present[1] && !present[2] && !task4) {
    Check(outcome == qv::RunOutcome::NoData);
    return 0;
  }
  const char* const results[3] = {"bln", "blh_n.1", "blh_e.1"};
  const int minimum[3] = {2, 8, 2};
  for (int t = 0; t < 3; ++t) {
    Check(fs::exists(folder / results[t]) == present[t]);
    if (present[t]) {
      Check(CountLines(folder / results[t]) == AcceptedRecords(folder / kInputs[t], minimum[t]));
    }
  }
  Check(fs::exists(folder / "deltah1") == task4);
  if (task4) {
    PointList points = ScanPoints(folder / "blh.grs");
    long lines = CountLines(folder / "deltah1");
    if (points.bad) {
      Check(outcome == qv::RunOutcome::FatalData && host.ended);
      Check(lines == points.outside + 1);
    } else {
      Check(outcome == qv::RunOutcome::Completed);
      Check(lines == points.outside + AcceptedRecords(folder / "deltah.gps", 3) + 1);
    }
  } else {
    Check(outcome == qv::RunOutcome::Completed);
  }
  return 0;
}
