// quavelor-batch --report: tasks 4 and 5 on the examples with the official
// PL-geoid2021, and the PDF read with poppler's tools.  Its text holds every
// adjusted height and mean error of hn.wyr with the same digits, the model,
// its height system, the credit and the test's verdict; it is A4 with as many
// pages as "strona k z n" says, every font embedded.  A network of 3,000
// points and 10,000 vectors breaks its tables across pages, the title and
// headings repeated.  Without task 5 the option is refused.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "batch_process.h"
#include "common/program_run.h"
#include "compute/readback/job_reading.h"
#include "compute/work_folder.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

const std::string kModels = QV_SOURCE_DIR "/data/models/";
const std::string kReportProgram = QV_BINARY_DIR "/cli/quavelor-report";

// The report's program is built with the desktop program, not without it.
#define SKIP_WITHOUT_REPORT_PROGRAM() \
  if (!fs::exists(kReportProgram)) GTEST_SKIP() << "no " << kReportProgram

// The batch command on `folder` with the official PL-geoid2021 and the
// report in report.pdf of the folder.
ProgramRun RunWithReport(const WorkFolder& folder, const std::string& tasks) {
  return RunShell(kBatchBinary + " --frame 2000 --tasks " + tasks + " --model '" + kModels +
                  "pl_gugik_geoid2021-PL-EVRF2007-NH.tif' --report '" + (folder / "report.pdf") +
                  "' '" + folder.path() + "'");
}

std::string PdfText(const std::string& pdf, int first = 0, int last = 0) {
  std::string pages;
  if (first > 0) pages = " -f " + std::to_string(first) + " -l " + std::to_string(last);
  const ProgramRun run = RunShell("pdftotext -layout" + pages + " '" + pdf + "' -");
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

int PageCount(const std::string& pdf) {
  const ProgramRun info = RunShell("pdfinfo '" + pdf + "'");
  std::smatch m;
  const std::regex pages("Pages:\\s+(\\d+)");
  return std::regex_search(info.out, m, pages) ? std::stoi(m[1]) : -1;
}

TEST(JobReport, HoldsHnWyrsNumbersTheModelAndTheVerdictOnEmbeddedA4Pages) {
  SKIP_WITHOUT_REPORT_PROGRAM();
  WorkFolder folder;
  for (const char* input : {"deltah.gps", "blh.grs", "hn.rep"}) {
    fs::copy_file(std::string(QV_SOURCE_DIR "/examples/") + input, folder / input);
  }
  const ProgramRun run = RunWithReport(folder, "45");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string pdf = folder / "report.pdf";
  ASSERT_TRUE(fs::exists(pdf));

  const std::string text = PdfText(pdf);
  const JobRecord record = ReadJobRecord(folder / "hn.wyr");
  const JobTable* heights = record.TableTitled("WYSOKOŚCI NORMALNE");
  ASSERT_NE(heights, nullptr);
  ASSERT_FALSE(heights->rows.empty());
  for (const JobTable::Row& row : heights->rows) {
    ASSERT_EQ(row.cells.size(), 3u);
    // The name, then its height and mean error as hn.wyr writes them.
    const std::regex line(row.cells[0] + "\\s+" + row.cells[1] + "\\s+" + row.cells[2]);
    EXPECT_TRUE(std::regex_search(text, line)) << row.cells[0] << " " << row.cells[1];
  }
  for (const char* part : {"PL-geoid2021", "PL-EVRF2007-NH", "PL-ETRF2000",
                           "© Główny Urząd Geodezji i Kartografii, CC BY 4.0"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  bool verdict = false;
  for (const JobFigure& figure : record.summary) {
    if (figure.label.starts_with("test chi2")) {
      verdict = true;
      EXPECT_NE(text.find(figure.value), std::string::npos) << figure.value;
    }
  }
  EXPECT_TRUE(verdict);

  const ProgramRun info = RunShell("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.out.find("(A4)"), std::string::npos) << info.out;
  const int pages = PageCount(pdf);
  ASSERT_GT(pages, 0);
  for (int k = 1; k <= pages; ++k) {
    const std::string mark = "strona " + std::to_string(k) + " z " + std::to_string(pages);
    EXPECT_NE(PdfText(pdf, k, k).find(mark), std::string::npos) << mark;
  }
  const ProgramRun fonts = RunShell("pdffonts '" + pdf + "'");
  const std::vector<std::string> rows = SplitLines(fonts.out);
  ASSERT_GT(rows.size(), 2u) << fonts.out;  // a heading, a rule, the fonts
  for (std::size_t k = 2; k < rows.size(); ++k) {
    EXPECT_TRUE(std::regex_search(rows[k], std::regex("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+")))
        << "not embedded: " << rows[k];
  }
}

// The pixels of page `page` of `pdf` at `dpi`, through pdftoppm's PPM.
struct PageImage {
  int width = 0, height = 0;
  std::string rgb;
  bool Near(int x, int y, int r, int g, int b, int tolerance) const {
    const std::size_t at = 3 * (static_cast<std::size_t>(y) * width + x);
    return std::abs(static_cast<unsigned char>(rgb[at]) - r) <= tolerance &&
           std::abs(static_cast<unsigned char>(rgb[at + 1]) - g) <= tolerance &&
           std::abs(static_cast<unsigned char>(rgb[at + 2]) - b) <= tolerance;
  }
};

PageImage RenderPage(const std::string& pdf, int page, int dpi) {
  WorkFolder out;
  const std::string command = "pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) +
                              " -l " + std::to_string(page) + " -singlefile '" + pdf + "' '" +
                              (out / "page") + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  const std::string ppm = out.Read("page.ppm");
  PageImage image;
  std::size_t at = 0;
  std::vector<int> numbers;
  // "P6 width height 255" and one blank, then the pixels.
  for (int k = 0; k < 4; ++k) {
    while (at < ppm.size() && std::isspace(static_cast<unsigned char>(ppm[at]))) ++at;
    const std::size_t end = ppm.find_first_of(" \n", at);
    numbers.push_back(k == 0 ? 0 : std::stoi(ppm.substr(at, end - at)));
    at = end;
  }
  image.width = numbers[1];
  image.height = numbers[2];
  image.rgb = ppm.substr(at + 1);
  return image;
}

// The blobs of pixels near a colour, counted by flooding each.
int Blobs(const PageImage& image, int r, int g, int b) {
  std::vector<char> seen(static_cast<std::size_t>(image.width) * image.height, 0);
  int blobs = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * image.width + x;
      if (seen[at] || !image.Near(x, y, r, g, b, 40)) continue;
      ++blobs;
      std::vector<std::pair<int, int>> stack{{x, y}};
      seen[at] = 1;
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = px + dx, ny = py + dy;
          if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
          const std::size_t n = static_cast<std::size_t>(ny) * image.width + nx;
          if (seen[n] || !image.Near(nx, ny, r, g, b, 40)) continue;
          seen[n] = 1;
          stack.push_back({nx, ny});
        }
      }
    }
  }
  return blobs;
}

// The last page sketches the network: a blue triangle at every benchmark of
// hn.wyr's table, at the place of its point, the vectors leaving it, and no
// red without a flagged vector.
TEST(JobReport, TheSketchMarksEveryBenchmark) {
  SKIP_WITHOUT_REPORT_PROGRAM();
  WorkFolder folder;
  for (const char* input : {"deltah.gps", "blh.grs", "hn.rep"}) {
    fs::copy_file(std::string(QV_SOURCE_DIR "/examples/") + input, folder / input);
  }
  ASSERT_EQ(RunWithReport(folder, "45").status, 0);
  const std::string pdf = folder / "report.pdf";
  const JobRecord record = ReadJobRecord(folder / "hn.wyr");
  const JobTable* benchmarks = record.TableTitled("REPERY:");
  ASSERT_NE(benchmarks, nullptr);
  const PageImage sketch = RenderPage(pdf, PageCount(pdf), 100);
  ASSERT_GT(sketch.width, 0);
  // One more triangle in the legend.
  EXPECT_EQ(Blobs(sketch, 20, 90, 200), static_cast<int>(benchmarks->rows.size()) + 1);
  // The legend's red line alone: the examples flag no vector.
  EXPECT_EQ(Blobs(sketch, 220, 0, 0), 1);

  // At three benchmarks, found by their names on the page (pdftotext's boxes,
  // in points): the triangle stands just left of the name's foot, and the
  // vectors from the point leave it.
  const std::string boxes =
      RunShell("pdftotext -bbox -f " + std::to_string(PageCount(pdf)) + " -l " +
               std::to_string(PageCount(pdf)) + " '" + pdf + "' -")
          .out;
  constexpr double kDotsPerPoint = 100.0 / 72;
  const auto any = [&](double xPoints, double yPoints, double reach, int r, int g, int b) {
    const int cx = static_cast<int>(xPoints * kDotsPerPoint);
    const int cy = static_cast<int>(yPoints * kDotsPerPoint);
    const int d = static_cast<int>(reach * kDotsPerPoint);
    for (int y = std::max(cy - d, 0); y <= std::min(cy + d, sketch.height - 1); ++y) {
      for (int x = std::max(cx - d, 0); x <= std::min(cx + d, sketch.width - 1); ++x) {
        if (sketch.Near(x, y, r, g, b, 40)) return true;
      }
    }
    return false;
  };
  for (const std::string name : {"Warszawa", "Kraków", "Gdańsk"}) {
    std::smatch m;
    const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"[0-9.]+\" "
                          "yMax=\"([0-9.]+)\">" + name + "</word>");
    ASSERT_TRUE(std::regex_search(boxes, m, word)) << name << "\n" << boxes;
    const double x = std::stod(m[1]) - 5, y = std::stod(m[2]);
    EXPECT_TRUE(any(x, y, 3, 20, 90, 200)) << "no benchmark's triangle at " << name;
    EXPECT_TRUE(any(x, y, 9, 50, 50, 60)) << "no vector at " << name;
  }
}

TEST(JobReport, TablesBreakAcrossPagesWithTheirHeadingsRepeated) {
  SKIP_WITHOUT_REPORT_PROGRAM();
  WorkFolder folder;
  const std::string make = std::string(QV_BINARY_DIR "/tools/make_levelling_network '") +
                           folder.path() + "' 3000 10000 12 >/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  const ProgramRun run = RunShell(kBatchBinary + " --frame 2000 --tasks 45 --model '" +
                                  (folder / "quavelor_5021RM.bin") + "' --report '" +
                                  (folder / "report.pdf") + "' '" + folder.path() + "'");
  ASSERT_TRUE(run.status == 0 || run.status == 6) << run.err;
  const std::string pdf = folder / "report.pdf";
  const int pages = PageCount(pdf);
  ASSERT_GT(pages, 20);
  // A page inside the vectors' table: its title continued and its headings.
  const std::string last = PdfText(pdf, pages - 1, pages - 1);
  EXPECT_NE(last.find("WEKTORY: v = dH(wyr) - dH(norm), w = v / sqrt(Qvv) (cd.)"),
            std::string::npos)
      << last;
  EXPECT_TRUE(std::regex_search(last, std::regex("NrI\\s+NrJ\\s+dH\\(norm\\)\\s+1/w\\s+v \\[m\\]")))
      << last;
  // And one inside the heights' table.
  const std::string second = PdfText(pdf, 3, 3);
  EXPECT_NE(second.find("(cd.)"), std::string::npos) << second;
}

TEST(JobReport, RefusedWithoutTaskFive) {
  WorkFolder folder;
  const ProgramRun run = RunWithReport(folder, "4");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("--report"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(folder / "report.pdf"));
}

}  // namespace
}  // namespace qv::test
