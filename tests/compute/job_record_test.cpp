// What a run of task 5 hands to a report of the job: the texts and numbers of
// hn.wyr in their parts.  Each part is checked against the hn.wyr the same run
// wrote (its heading lines, every summary line, every row of the tables) and
// against the network itself (the heights adjusted, the benchmark's mark, the
// one vector with a blunder), in both encodings of deltah.gps; and hn.wyr read
// back gives the same parts.
#include "compute/survey_io/job_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compute/readback/job_reading.h"
#include "compute/run.h"
#include "platform/text_encoding.h"
#include "run_fixture.h"
#include "work_folder.h"

namespace qv {
namespace {

using test::WorkFolder;

// hn.wyr's lines in UTF-8, without their ends.
std::vector<std::string> ReportLines(const std::string& bytes, TextEncoding encoding) {
  std::string text = bytes;
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  if (encoding == TextEncoding::Windows1250) text = DecodeFileText(text, {encoding, false});
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return lines;
}

// The fields of a line, split at blanks.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    fields.push_back(line.substr(at, end - at));
    at = end;
  }
  return fields;
}

// A 3 × 3 grid of points joined to their neighbours east, north and
// north-east, heights known, a blunder of 8 mm on one vector; "Łódź" the
// benchmark held fixed.
struct JobNetwork {
  std::vector<std::string> names;
  std::vector<double> heights;
  std::string vectors;
  std::string blunderFrom, blunderTo;
};

JobNetwork MakeNetwork() {
  constexpr int kSide = 3;
  JobNetwork net;
  for (int k = 0; k < kSide * kSide; ++k) {
    net.names.push_back(k == 0 ? "Łódź" : "Pkt" + std::to_string(k));
    net.heights.push_back(200.25 + 0.41 * (k % kSide) + 1.73 * (k / kSide));
  }
  int n = 0;
  for (int k = 0; k < kSide * kSide; ++k) {
    const int x = k % kSide, y = k / kSide;
    for (int to : {x + 1 < kSide ? k + 1 : -1, y + 1 < kSide ? k + kSide : -1,
                   x + 1 < kSide && y + 1 < kSide ? k + kSide + 1 : -1}) {
      if (to < 0) continue;
      const double blunder = n == 4 ? 0.008 : 0.0;
      if (n == 4) net.blunderFrom = net.names[k], net.blunderTo = net.names[to];
      char dH[32];
      std::snprintf(dH, sizeof dH, "%.5f", net.heights[to] - net.heights[k] + blunder);
      net.vectors += net.names[k] + " " + net.names[to] + " " + dH + " 0.000001\r\n";
      ++n;
    }
  }
  return net;
}

TEST(JobRecord, HoldsEveryPartOfHnWyrAsWritten) {
  const JobNetwork net = MakeNetwork();
  for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Windows1250}) {
    SCOPED_TRACE(encoding == TextEncoding::Utf8 ? "UTF-8" : "Windows-1250");
    const auto inEncoding = [&](const std::string& utf8) {
      return encoding == TextEncoding::Utf8 ? utf8 : *EncodeFileText(utf8, {encoding, false});
    };
    WorkFolder folder;
    folder.WriteModel([](int r, int col) { return 1000 * r + 10 * col; });
    std::string points;
    for (std::size_t k = 0; k < net.names.size(); ++k) {
      // One place for all: N the same, dH(norm) the ellipsoidal dH.
      points += net.names[k] + " 52 0 0 19 0 0 1\r\n";
    }
    folder.Write("blh.grs", inEncoding(points));
    folder.Write("deltah.gps", inEncoding(net.vectors));
    folder.Write("hn.rep", inEncoding("Łódź 200.25\r\n"));
    const test::RunResult run = test::RunIn(folder, Frame::ETRF2000);
    ASSERT_EQ(run.outcome, RunOutcome::Completed);
    ASSERT_EQ(run.host.jobs.size(), 1u);
    const JobRecord& job = run.host.jobs[0];
    const std::vector<std::string> lines = ReportLines(folder.Read("hn.wyr"), encoding);

    // The heading: hn.wyr's first lines.
    ASSERT_GE(lines.size(), job.heading.size());
    for (std::size_t k = 0; k < job.heading.size(); ++k) EXPECT_EQ(job.heading[k], lines[k]);
    EXPECT_FALSE(job.failure.has_value());

    // The summary: each figure a line of hn.wyr, its label then its value.
    ASSERT_FALSE(job.summary.empty());
    for (const JobFigure& figure : job.summary) {
      const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        const std::size_t colon = line.find(": ");
        return colon != std::string::npos && line.starts_with(" " + figure.label) &&
               Fields(line.substr(colon + 2)) == Fields(figure.value);
      });
      EXPECT_TRUE(found) << figure.label << ": " << figure.value;
    }

    // The tables: each row the fields of a line of hn.wyr, in order.
    for (const JobTable& table : job.tables) {
      const auto title = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(table.title) != std::string::npos;
      });
      ASSERT_NE(title, lines.end()) << table.title;
      auto line = title + 1 + (table.headings.empty() ? 0 : 1);
      for (const JobTable::Row& row : table.rows) {
        ASSERT_NE(line, lines.end()) << table.title;
        std::vector<std::string> fields = row.cells;
        const std::vector<std::string> remark = Fields(row.remark);
        fields.insert(fields.end(), remark.begin(), remark.end());
        EXPECT_EQ(fields, Fields(*line)) << table.title;
        ++line;
      }
    }

    // And against the network: every height, the benchmark's mark, the
    // blunder among the vectors flagged, the same flagged as in hn.wyr.
    const JobTable* heights = job.TableTitled("WYSOKOŚCI NORMALNE");
    ASSERT_NE(heights, nullptr);
    ASSERT_EQ(heights->rows.size(), net.names.size());
    for (const JobTable::Row& row : heights->rows) {
      ASSERT_EQ(row.cells.size(), 3u);
      const auto k = static_cast<std::size_t>(
          std::find(net.names.begin(), net.names.end(), row.cells[0]) - net.names.begin());
      ASSERT_LT(k, net.names.size()) << row.cells[0];
      EXPECT_NEAR(std::stod(row.cells[1]), net.heights[k], 0.008) << row.cells[0];
      EXPECT_EQ(row.remark, k == 0 ? "reper stały" : "") << row.cells[0];
    }
    const JobTable* vectors = job.TableTitled("WEKTORY:");
    ASSERT_NE(vectors, nullptr);
    std::vector<std::string> flagged, flaggedLines;
    for (const JobTable::Row& row : vectors->rows) {
      if (row.remark == "***") flagged.push_back(row.cells[0] + " " + row.cells[1]);
    }
    for (const std::string& line : lines) {
      if (line.ends_with(" ***")) {
        const std::vector<std::string> fields = Fields(line);
        flaggedLines.push_back(fields[0] + " " + fields[1]);
      }
    }
    EXPECT_EQ(flagged, flaggedLines);
    EXPECT_NE(std::find(flagged.begin(), flagged.end(), net.blunderFrom + " " + net.blunderTo),
              flagged.end());

    // Read back from the file, the same parts.
    EXPECT_TRUE(ReadJobRecord(folder.path() + "/hn.wyr") == job);
  }
}

// A refused adjustment hands over its heading and its reason.
TEST(JobRecord, ARefusalHandsOverItsReason) {
  WorkFolder folder;
  folder.WriteModel([](int r, int col) { return 1000 * r + 10 * col; });
  folder.Write("hn.rep", "A 100\r\n");
  const test::RunResult run = test::RunIn(folder, Frame::ETRF2000);
  ASSERT_EQ(run.host.jobs.size(), 1u);
  const JobRecord& job = run.host.jobs[0];
  ASSERT_TRUE(job.failure.has_value());
  // hn.rep in plain ASCII: hn.wyr in Windows-1250.
  const std::vector<std::string> lines =
      ReportLines(folder.Read("hn.wyr"), TextEncoding::Windows1250);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.ends_with(*job.failure);
  })) << *job.failure;
  EXPECT_FALSE(job.heading.empty());
  EXPECT_TRUE(job.tables.empty());
  EXPECT_TRUE(ReadJobRecord(folder.path() + "/hn.wyr") == job);
}

}  // namespace
}  // namespace qv
