// Task 5, the adjustment of the satellite-levelling network, through whole
// runs on temporary work folders: hn.wyr for networks solved by hand, parts
// without a benchmark, blunders, bad and doubtful records, and the runs that
// cannot adjust anything.  All points lie at one position, so task 4's
// dH(norm) equals the DH written.
#include "compute/adjustment/network_adjustment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compute/adjustment/benchmark_file.h"
#include "platform/text_encoding.h"
#include "platform/win1250.h"
#include "run_fixture.h"

namespace qv {
namespace {

using test::RunIn;
using test::WorkFolder;

// Right-aligns text in a field of width bytes. Text that is already as wide or wider comes back
// whole and is never cut. Pad("A", 16) gives 15 spaces and then A. Widths count bytes, so a W()
// text counts one byte per Polish letter, since Windows-1250 is a single-byte code.
std::string Pad(std::string_view text, std::size_t width) {
  return std::string(text.size() < width ? width - text.size() : 0, ' ') + std::string(text);
}

// Windows-1250, as every expected text below is written in UTF-8.
std::string W(std::string_view utf8) {
  // ASCII is the same in Windows-1250, so only the texts holding Polish letters change under this
  // call. Every expected hn.wyr line built with it is then compared as Windows-1250 bytes.
  return Utf8ToWin1250(utf8);
}

// One row of the point list: the name in 16, the height in 12 and the mean error in 9, each after
// one space. The mark is joined with no separator, so callers give it its own leading spaces, as
// in "  reper stały". With an empty H and mH the row is the name followed by blank columns, which
// the part-without-a-benchmark case lists as text that must not appear for D.
std::string PointLine(std::string_view name, std::string_view H, std::string_view mH,
                      std::string_view mark = "") {
  return Pad(name, 16) + " " + Pad(H, 12) + " " + Pad(mH, 9) + W(mark);
}
// One row of the vector list: both ends in 16, dH and 1/w in 12, v in 9 and w in 7. The rows the
// run flags carry " ***" after w, and callers append it themselves.
std::string VectorLine(std::string_view from, std::string_view to, std::string_view dH,
                       std::string_view q, std::string_view v, std::string_view w) {
  return Pad(from, 16) + " " + Pad(to, 16) + " " + Pad(dH, 12) + " " + Pad(q, 12) + " " +
         Pad(v, 9) + " " + Pad(w, 7);
}
// A summary row. The label is converted first, so its width is measured in Windows-1250 bytes. It
// is filled with spaces to 38, followed by ": " and the value right-aligned in 10. The subtraction
// needs every label to fit within 38 bytes.
std::string Summary(std::string_view label, std::string_view value) {
  const std::string text = W(label);
  return text + std::string(38 - text.size(), ' ') + ": " + Pad(value, 10);
}
// Built like Summary, but the value is words, converted and not padded, so the row ends where the
// words do.
std::string Words(std::string_view label, std::string_view words) {
  const std::string text = W(label);
  return text + std::string(38 - text.size(), ' ') + ": " + W(words);
}

// The lines of hn.wyr (CR LF removed); fails the test when a line lacks CR LF.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The same position fields for every point in blh.grs, each record closed by CR LF.
constexpr const char* kPosition = " 52 0 0 19 0 0\r\n";
// Writes one blh.grs record per name, in the order given. A repeated name is written twice, which
// the a-point-named-twice case relies on.
std::string PointsAt(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + kPosition;
  return text;
}

// One run of the parameterised test: the texts of the input files, the outcome the run must
// report, and what hn.wyr must and must not hold.
struct AdjustmentCase {
  // Describes the case in failure output and becomes the test's name through the name generator
  // below.
  const char* what;
  std::vector<std::string> points;
  // The whole text of deltah.gps, with title lines and bad records included.
  std::string vectors;
  // The whole text of HN.REP, with system names and comment lines included.
  std::string benchmarks;
  RunOutcome outcome;
  // Compared as whole lines, byte for byte, so padding and widths count.
  std::vector<std::string> present;  // lines that hn.wyr holds, in this order
  // Searched as substrings of the raw text, so a fragment such as "WYSOKO" rules out every line
  // that holds it.
  std::vector<std::string> absent;   // texts that it must not hold
};

// Lets gtest show a failing parameter by its description instead of printing the struct's bytes.
void PrintTo(const AdjustmentCase& c, std::ostream* os) {
  *os << c.what;
}

// The heading placed before the point rows; the first case requires it after the summary rows.
const std::string kHeadingPoints = W(" WYSOKOŚCI NORMALNE PO WYRÓWNANIU");

class NetworkAdjustmentTest : public ::testing::TestWithParam<AdjustmentCase> {};

TEST_P(NetworkAdjustmentTest, WritesHnWyr) {
  const AdjustmentCase& c = GetParam();
  WorkFolder folder;
  // Every run in these tests uses this same model lambda, valued 1000 per row and 10 per column.
  folder.WriteModel([](int r, int col) { return 1000 * r + 10 * col; });
  folder.Write("blh.grs", PointsAt(c.points));
  folder.Write("deltah.gps", c.vectors);
  folder.Write("HN.REP", c.benchmarks);
  // A stale hn.wyr: the header checks below fail if the run leaves it in place or appends to it.
  folder.Write("hn.wyr", "an old result that must go\r\n");
  // Runs the computation in the folder in frame ETRF2000. The outcome and the host's calls are
  // checked below.
  const test::RunResult run = RunIn(folder, Frame::ETRF2000);
  EXPECT_EQ(run.outcome, c.outcome);
  const std::string text = folder.Read("hn.wyr");
  const std::vector<std::string> lines = LinesOf(text);
  // Even a failed run must leave the two heading lines and at least one more line, which keeps the
  // indexing below in range.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], W(" WYRÓWNANIE SIECI NIWELACJI SATELITARNEJ"));
  EXPECT_EQ(lines[1], W(" wysokości normalne PL-KRON86-NH, wektory z DELTAH.gps w PL-ETRF2000"));
  // Ordered search: each expected line must appear after the line that matched the previous one. A
  // missing line leaves the start where it was, so the lines after it are still checked. Two equal
  // expected lines, such as the doubled benchmark B, must match two different lines.
  auto from = lines.begin();
  for (const std::string& expected : c.present) {
    const auto found = std::find(from, lines.end(), expected);
    EXPECT_NE(found, lines.end()) << "missing or out of order: [" << expected << "]\n" << text;
    if (found != lines.end()) from = found + 1;
  }
  // Any occurrence anywhere in the file fails, headings and notes included.
  for (const std::string& unwanted : c.absent) {
    EXPECT_EQ(text.find(unwanted), std::string::npos) << unwanted;
  }

  // The paths are built from the spellings written above, HN.REP and hn.wyr, and the expected
  // message joins them with ->.
  const std::string rep = folder / "HN.REP", wyr = folder / "hn.wyr";
  // The host calls every run must make, in this order, before its closing call.
  std::vector<std::string> calls = {"hide", "mark 9", "mark 11", "message " + rep + "->" + wyr};
  // A completed run closes with the end message. A failed run closes with an info call whose
  // reason varies, so only its prefix is checked. That call itself is then taken as the expected
  // last element, and the rest of the sequence is compared exactly.
  if (c.outcome == RunOutcome::Completed) {
    calls.push_back("message  koniec obliczeń ");
  } else {
    // Keeps back() below from being taken on an empty call list.
    ASSERT_FALSE(run.host.calls.empty());
    EXPECT_TRUE(run.host.calls.back().starts_with("info *** Wyrównanie sieci niewykonane: "))
        << run.host.calls.back();
    calls.push_back(run.host.calls.back());
  }
  EXPECT_EQ(run.host.calls, calls);
}

// Three vectors, each with 1/w 1e-6, round A, B and C. Their sum 1 + 2 − 2.994 = 0.006 is the
// misclosure. Equal weights share it as v = −0.002 on each vector. With A fixed at 100, B comes
// out at 100.998 and C at 102.996. Then [pvv] = 3 · 0.002² / 1e-6 = 12, the numbers the first case
// expects.
const std::string kLoop = "A B 1.000 0.000001\r\nB C 2.000 0.000001\r\nC A -2.994 0.000001\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkAdjustmentTest,
    ::testing::Values(
        // See LevellingLeastSquares.LoopOfThreeVectorsWithOneFixedBenchmark:
        // every w = −2·sqrt(3), [pvv] = 12, m0 = sqrt(12), mH = m0·sqrt(2q/3).
        AdjustmentCase{
            "loop of three vectors with one fixed benchmark",
            {"A", "B", "C"},
            kLoop,
            "A 100.000\r\n",
            RunOutcome::Completed,
            {Summary(" wektory w wyrównaniu", "3"),
             Summary(" repery stałe", "1"),
             Summary(" repery ważone", "0"),
             Summary(" wysokości wyznaczane", "2"),
             Summary(" liczba stopni swobody f", "1"),
             Summary(" suma [pvv]", "12.0000"),
             Summary(" m0 a posteriori", "3.4641"),
             Words(" test chi2 wariancji (95 %)", "odrzucony (m0 > 1)"),
             Summary(" chi2(f; 0.025)", "0.0010"),
             Summary(" chi2(f; 0.975)", "5.0239"),
             Summary(" poprawki |w| > 3 (błąd gruby?)", "3"),
             Summary(" punkty niewyznaczalne", "0"),
             Summary(" wektory pominięte", "0"),
             kHeadingPoints,
             PointLine("A", "100.00000", "0.00000", "  reper stały"),
             PointLine("B", "100.99800", "0.00283"),
             PointLine("C", "102.99600", "0.00283"),
             VectorLine("A", "B", "1.00000", "0.00000100", "-0.00200", "-3.46") + " ***",
             VectorLine("B", "C", "2.00000", "0.00000100", "-0.00200", "-3.46") + " ***",
             VectorLine("C", "A", "-2.99400", "0.00000100", "-0.00200", "-3.46") + " ***"},
            {"NIEWYZNACZALNE", "UWAGI", "POMINI"}},
        // H(B) = 11.002, m0 = sqrt(20), mH = m0·sqrt(0.8e-6) = 0.004.
        AdjustmentCase{"line between two fixed benchmarks",
                       {"A", "B", "C"},
                       "A B 1.0 0.000001\r\nB C 2.0 0.000004\r\n",
                       "C 13.010 0\r\nA 10\r\n",
                       RunOutcome::Completed,
                       {Summary(" repery stałe", "2"), Summary(" liczba stopni swobody f", "1"),
                        Summary(" m0 a posteriori", "4.4721"),
                        PointLine("A", "10.00000", "0.00000", "  reper stały"),
                        PointLine("B", "11.00200", "0.00400"),
                        PointLine("C", "13.01000", "0.00000", "  reper stały"),
                        Pad("C", 16) + " " + Pad("13.01000", 12) + " " + Pad(W("stały"), 9),
                        Pad("A", 16) + " " + Pad("10.00000", 12) + " " + Pad(W("stały"), 9),
                        VectorLine("A", "B", "1.00000", "0.00000100", "0.00200", "4.47") + " ***",
                        VectorLine("B", "C", "2.00000", "0.00000400", "0.00800", "4.47") + " ***"},
                       {}},
        // A observed at 100 (m = 0.01) and at 101.010 − 1: H(A) = 100.005,
        // m0 = sqrt(0.5), which the test accepts: mH = sqrt(q/2) = 0.00707
        // with m0 = 1 (not 0.005 with m0 a posteriori, below either
        // observation's own error), w = 0.005 / sqrt(q/2).
        AdjustmentCase{"weighted and fixed benchmarks",
                       {"A", "B"},
                       "A B 1.000 0.0001\r\n",
                       "A 100.000 0.01\r\nB 101.010\r\n",
                       RunOutcome::Completed,
                       {Summary(" repery stałe", "1"), Summary(" repery ważone", "1"),
                        Summary(" liczba stopni swobody f", "1"), Summary(" suma [pvv]", "0.5000"),
                        Words(" test chi2 wariancji (95 %)", "przyjęty"),
                        Words(" błędy średnie mH", "sqrt(Qii), m0 a priori = 1 (test przyjęty)"),
                        PointLine("A", "100.00500", "0.00707", "  reper ważony"),
                        PointLine("B", "101.01000", "0.00000", "  reper stały"),
                        Pad("A", 16) + " " + Pad("100.00000", 12) + " " + Pad("0.01000", 9) + " " +
                            Pad("100.00500", 12) + " " + Pad("0.00500", 9) + " " + Pad("0.71", 7),
                        VectorLine("A", "B", "1.00000", "0.00010000", "0.00500", "0.71")},
                       {"***"}},
        AdjustmentCase{
            "part without a benchmark",
            {"A", "B", "C", "D", "E", "F"},
            kLoop + "D E 1.5 0.0001\r\nE F 1.5 0.0001\r\n",
            "A 100.000\r\n",
            RunOutcome::Completed,
            {Summary(" wysokości wyznaczane", "2"), Summary(" punkty niewyznaczalne", "3"),
             Summary(" wektory punktów niewyznaczalnych", "2"),
             Summary(" wektory pominięte", "0"), PointLine("C", "102.99600", "0.00283"),
             W(" PUNKTY NIEWYZNACZALNE (ich część sieci nie ma reperu)"),
             Pad("D", 16) + W(" *** wysokość niewyznaczalna"),
             Pad("E", 16) + W(" *** wysokość niewyznaczalna"),
             Pad("F", 16) + W(" *** wysokość niewyznaczalna"),
             W(" wektory tych punktów, niewyrównane:"),
             Pad("D", 16) + " " + Pad("E", 16) + " " + Pad("1.50000", 12) + " " +
                 Pad("0.00010000", 12),
             Pad("E", 16) + " " + Pad("F", 16) + " " + Pad("1.50000", 12) + " " +
                 Pad("0.00010000", 12),
             VectorLine("C", "A", "-2.99400", "0.00000100", "-0.00200", "-3.46") + " ***"},
            {PointLine("D", "", "")}},
        AdjustmentCase{
            "bad, doubled and absent benchmarks",
            {"A", "B", "C"},
            kLoop,
            "0 comment\r\ntitle\r\nX abc\r\nY 10 -0.1\r\nZ 20000\r\nA 100.000\r\n"
            "T 10 x\r\nV 10 20000\r\nB 7\r\nQ 5 0.01\r\nB 7\r\n",
            RunOutcome::Completed,
            {Summary(" repery stałe", "1"), W(" HN.rep - UWAGI"), W("*** Błedny rekord: X abc"),
             W("*** Błedny rekord: Y 10 -0.1"), W("*** Błedny rekord: Z 20000"),
             W("*** Błedny rekord: T 10 x"), W("*** Błedny rekord: V 10 20000"),
             Pad("B", 16) + W(" *** reper podany więcej niż raz - pominięty"),
             Pad("Q", 16) + W(" *** reperu nie ma w wektorach - pominięty"),
             Pad("B", 16) + W(" *** reper podany więcej niż raz - pominięty"),
             PointLine("B", "100.99800", "0.00283")},
            {"comment", "title", "reper ważony"}},
        AdjustmentCase{"vectors left out",
                       {"A", "B", "C"},
                       "NrI NrJ DH 1/w\r\nA B x 1\r\nA Q 1 1\r\nA B 1 0\r\nA B 1 -1\r\n"
                       "A A 0 1\r\n" +
                           kLoop + "0 0 0 0\r\n",
                       "A 100\r\n",
                       RunOutcome::Completed,
                       // The title line is no vector: neither counted nor listed.
                       {Summary(" wektory w wyrównaniu", "3"), Summary(" wektory pominięte", "5"),
                        W(" DELTAH.gps - WEKTORY POMINIĘTE"), W("*** Błedny rekord: A B x 1"),
                        Pad("A", 16) + " " + Pad("Q", 16) + W(" *** Brak współrzędnych B,L"),
                        Pad("A", 16) + " " + Pad("B", 16) + W(" *** błędna waga 1/w"),
                        Pad("A", 16) + " " + Pad("B", 16) + W(" *** błędna waga 1/w"),
                        Pad("A", 16) + " " + Pad("A", 16) + W(" *** ten sam punkt na obu końcach"),
                        PointLine("B", "100.99800", "0.00283")},
                       {"NrI NrJ"}},
        // C at two positions would enter the network as one point: its
        // vectors are left out and the name listed.
        AdjustmentCase{"a point named twice in blh.grs",
                       {"A", "B", "C", "C"},
                       kLoop,
                       "A 100.000\r\n",
                       RunOutcome::Completed,
                       {Summary(" wektory w wyrównaniu", "1"), Summary(" wektory pominięte", "2"),
                        W(" BLH.grs - PUNKTY NIEJEDNOZNACZNE"),
                        Pad("C", 16) + W(" *** punkt podany w BLH.grs 2 razy - jego wektory pominięte"),
                        Pad("B", 16) + " " + Pad("C", 16) + W(" *** punkt niejednoznaczny w BLH.grs"),
                        Pad("C", 16) + " " + Pad("A", 16) + W(" *** punkt niejednoznaczny w BLH.grs")},
                       {}},
        AdjustmentCase{"names equal in their first 16 characters",
                       {"A", "B", "PunktBardzoDlugi_1", "PunktBardzoDlugi_2"},
                       "A B 1.0 0.0001\r\nA PunktBardzoDlugi_1 2.0 0.0001\r\n"
                       "A PunktBardzoDlugi_2 3.0 0.0001\r\n",
                       "A 100.000\r\n",
                       RunOutcome::Completed,
                       {Summary(" wektory pominięte", "2"),
                        "PunktBardzoDlugi" + W(" *** nazwy równe w pierwszych 16 znakach: ") +
                            "PunktBardzoDlugi_1, PunktBardzoDlugi_2" + W(" - ich wektory pominięte"),
                        PointLine("B", "101.00000", "0.01000")},
                       {}},
        // Alfa is in the vectors, but given twice: the reason says so, not
        // that no benchmark is there.
        AdjustmentCase{"the only benchmark given twice",
                       {"A", "B", "C"},
                       kLoop,
                       "A 100.000\r\nA 100.500\r\n",
                       RunOutcome::AdjustmentFailed,
                       {W(" *** Wyrównanie sieci niewykonane: żaden reper z HN.rep występujący "
                          "w wektorach nie nadaje się do wyrównania (zob. HN.rep - UWAGI)"),
                        Pad("A", 16) + W(" *** reper podany więcej niż raz - pominięty")},
                       {W("nie występuje w wektorach")}},
        AdjustmentCase{"no benchmark in the vectors",
                       {"A", "B", "C"},
                       kLoop,
                       "Q 100\r\n",
                       RunOutcome::AdjustmentFailed,
                       {W(" *** Wyrównanie sieci niewykonane: żaden reper z HN.rep nie występuje "
                          "w wektorach"),
                        Pad("Q", 16) + W(" *** reperu nie ma w wektorach - pominięty"),
                        Pad("A", 16) + W(" *** wysokość niewyznaczalna")},
                       {"WYSOKO", "WEKTORY:", "stopni"}},
        // Numbers take a decimal point: "100,000 0,01" splits into more
        // fields than a benchmark has, and is no height of 100 m with an
        // error of 1 m.
        AdjustmentCase{"decimal commas in hn.rep",
                       {"A", "B"},
                       "A B 1.000 0.0001\r\n",
                       "A 100,000 0,01\r\nB 101.010\r\n",
                       RunOutcome::Completed,
                       {Summary(" repery stałe", "1"), Summary(" repery ważone", "0"),
                        W("*** Błedny rekord: A 100,000 0,01"),
                        PointLine("A", "100.01000", "0.01000")},
                       {}},
        // Below 0.1 mm the heights' digits carry no weight: the benchmark is
        // held fixed and said so; at 0.1 mm it is weighted.
        AdjustmentCase{"a mean error below 0.1 mm",
                       {"A", "B"},
                       "A B 1.000 0.0001\r\n",
                       "A 100.000 0.00009\r\nB 101.010\r\n",
                       RunOutcome::Completed,
                       {Summary(" repery stałe", "2"), Summary(" repery ważone", "0"),
                        Summary(" suma [pvv]", "1.0000"),
                        Pad("A", 16) + W(" *** błąd średni poniżej 0.1 mm - reper stały")},
                       {}},
        AdjustmentCase{"a mean error of 0.1 mm",
                       {"A", "B"},
                       "A B 1.000 0.0001\r\n",
                       "A 100.000 0.0001\r\nB 101.010\r\n",
                       RunOutcome::Completed,
                       {Summary(" repery stałe", "1"), Summary(" repery ważone", "1"),
                        Summary(" suma [pvv]", "0.9999")},
                       {W("poniżej 0.1 mm")}},
        // The system of the benchmarks, said or not, in the heading.
        AdjustmentCase{"hn.rep naming no system",
                       {"A", "B"},
                       "A B 1.000 0.0001\r\n",
                       "A 100.000\r\n",
                       RunOutcome::Completed,
                       {W(" model quasi-geoidy: quavelor_5021RM, PL-KRON86-NH"),
                        W(" repery HN.rep: układ niepodany, przyjęto układ modelu PL-KRON86-NH")},
                       {"ZAMIANA"}},
        AdjustmentCase{"hn.rep naming the model's system in its title",
                       {"A", "B"},
                       "A B 1.000 0.0001\r\n",
                       "Repery (Kronstadt 86) PL-KRON86-NH\r\nA 100.000\r\n",
                       RunOutcome::Completed,
                       {W(" repery HN.rep: PL-KRON86-NH"), PointLine("B", "101.00000", "0.01000")},
                       {"ZAMIANA", "Repery"}},
        AdjustmentCase{"hn.rep naming both systems",
                       {"A", "B"},
                       "A B 1.000 0.0001\r\n",
                       "kron86\r\nA 100.000\r\nEVRF2007\r\n",
                       RunOutcome::AdjustmentFailed,
                       {W(" *** Wyrównanie sieci niewykonane: HN.rep podaje dwa układy wysokości "
                          "(PL-KRON86-NH i PL-EVRF2007-NH)")},
                       {"WYSOKO"}},
        // With the model's system PL-KRON86-NH, benchmarks in PL-EVRF2007-NH
        // need the pair of models, which this run has not been given.
        AdjustmentCase{"hn.rep in the other system without the pair",
                       {"A", "B"},
                       "A B 1.000 0.0001\r\n",
                       "pl-evrf2007-nh\r\nA 100.000\r\n",
                       RunOutcome::AdjustmentFailed,
                       {W(" repery HN.rep: PL-EVRF2007-NH, zamienione na PL-KRON86-NH (dH z modeli "
                          "PL-geoid2011)"),
                        W(" *** Wyrównanie sieci niewykonane: brak modeli zamiany układu "
                          "wysokości reperów: pl_gugik_geoid2011-PL-KRON86-NH.tif (brak pliku)")},
                       {"WYSOKO"}},
        AdjustmentCase{"no vector to adjust",
                       {"A", "B"},
                       "A Q 1 1\r\n",
                       "A 100\r\n",
                       RunOutcome::AdjustmentFailed,
                       {W(" *** Wyrównanie sieci niewykonane: brak wektorów do wyrównania"),
                        Pad("A", 16) + " " + Pad("Q", 16) + W(" *** Brak współrzędnych B,L")},
                       {"WYSOKO", "NIEWYZNACZALNE"}},
        // A benchmark known to 10 m under vectors known to 10 µm.
        AdjustmentCase{
            "ill-conditioned",
            {"A", "B", "C"},
            "A B 1 1e-10\r\nB C 1 1e-10\r\nC A -2 1e-10\r\n",
            "A 100 10\r\n",
            RunOutcome::AdjustmentFailed,
            {W(" *** Wyrównanie sieci niewykonane: układ równań normalnych źle uwarunkowany "
               "(wagi różnią się zbyt wiele)")},
            {"WYSOKO", " NAN", " INF", "-INF"}}),
    [](const ::testing::TestParamInfo<AdjustmentCase>& info) {
      std::string name;
      // Test names allow only letters, digits and underscores, so every other character of the
      // description becomes _. For example, "part without a benchmark" gives
      // part_without_a_benchmark.
      for (const char* p = info.param.what; *p; ++p) name += std::isalnum(*p) ? *p : '_';
      return name;
    });

// A 4 × 4 grid of vectors (as in the least-squares test) with a blunder of
// 6 mm on one: only that vector's line is marked.
TEST(NetworkAdjustmentBlunder, MarkedAtTheRightVector) {
  // A grid of kSide × kSide points. Each point is joined to its right, upper and diagonal
  // neighbour where one exists: 12 + 12 + 9 = 33 vectors, numbered n = 0 to 32 in file order.
  constexpr int kSide = 4;
  // Point k, at column k % 4 and row k / 4, lies at 100 plus 0.37 per column plus 1.91 per row. P0
  // is therefore at 100, matching hn.rep below.
  const auto height = [](int k) { return 100.0 + 0.37 * (k % kSide) + 1.91 * (k / kSide); };
  std::vector<std::string> names;
  for (int k = 0; k < kSide * kSide; ++k) names.push_back("P" + std::to_string(k));
  // Blunders go on the first vector (P0 → P1), on one inside the grid and on the last (P14 → P15).
  // The inside one is n = 13, which is P5 → P6: P0, P1 and P2 write three vectors each, P3 one,
  // and P4 three.
  for (int blunder : {0, 13, 32}) {
    std::string vectors, blunderLine;
    int n = 0;
    for (int k = 0; k < kSide * kSide; ++k) {
      const int x = k % kSide, y = k / kSide;
      // A target of −1 marks a neighbour off the grid and is skipped. So n counts only the vectors
      // written and stays equal to each vector's place in the file.
      for (int to : {x + 1 < kSide ? k + 1 : -1, y + 1 < kSide ? k + kSide : -1,
                     x + 1 < kSide && y + 1 < kSide ? k + kSide + 1 : -1}) {
        if (to < 0) continue;
        char dH[32];
        // The exact difference is printed to 5 decimals, plus 6 mm on the blunder. For n = 0 that
        // is 0.37 + 0.006, written 0.37600.
        std::snprintf(dH, sizeof dH, "%.5f", height(to) - height(k) + (n == blunder ? 0.006 : 0));
        vectors += names[k] + " " + names[to] + " " + dH + " 0.000001\r\n";
        // The first 33 characters of that vector's row in hn.wyr: both names padded to 16, with
        // the space between them.
        if (n == blunder) blunderLine = Pad(names[k], 16) + " " + Pad(names[to], 16);
        ++n;
      }
    }
    WorkFolder folder;
    folder.WriteModel([](int r, int col) { return 1000 * r + 10 * col; });
    folder.Write("blh.grs", PointsAt(names));
    folder.Write("deltah.gps", vectors);
    // Only P0 is fixed, so the 33 vectors determine 15 heights with 33 − 15 = 18 degrees of
    // freedom.
    folder.Write("hn.rep", "P0 100\r\n");
    ASSERT_EQ(RunIn(folder, Frame::ETRF2000).outcome, RunOutcome::Completed);
    std::vector<std::string> marked;
    for (const std::string& line : LinesOf(folder.Read("hn.wyr"))) {
      // Flagged rows end with " ***". Cutting each one to 33 characters keeps just its two names
      // for comparison.
      if (line.ends_with(" ***")) marked.push_back(line.substr(0, 33));
    }
    // There must be exactly one flagged row, and it must be the blundered vector.
    EXPECT_EQ(marked, std::vector<std::string>{blunderLine}) << "blunder on vector " << blunder;
  }
}

// deltah.gps in UTF-8 (with a byte-order mark) and hn.rep in Windows-1250:
// the names meet, and hn.wyr is written in UTF-8 with the mark.
TEST(NetworkAdjustmentEncoding, ResultInTheEncodingOfTheVectors) {
  WorkFolder folder;
  folder.WriteModel([](int r, int col) { return 1000 * r + 10 * col; });
  // blh.grs holds the name in Windows-1250, so all three files spell the same point in their own
  // encoding.
  folder.Write("blh.grs", PointsAt({W("Łódź"), "B"}));
  folder.Write("deltah.gps", "\xEF\xBB\xBFŁódź B 1.5 0.0001\r\n");
  folder.Write("hn.rep", W("Łódź 200.25\r\n"));
  ASSERT_EQ(RunIn(folder, Frame::ETRF2000).outcome, RunOutcome::Completed);
  const std::string text = folder.Read("hn.wyr");
  // The result opens with the UTF-8 mark and a heading in UTF-8, since this literal is not passed
  // through W.
  ASSERT_TRUE(text.starts_with("\xEF\xBB\xBF WYRÓWNANIE SIECI NIWELACJI SATELITARNEJ\r\n"));
  // Widths count letters, not bytes, in the UTF-8 result: Łódź takes 7 bytes but only 4 of the 16
  // columns, after 12 spaces. 200.25 is the fixed height, with a mean error of 0.
  EXPECT_NE(text.find("\r\n            Łódź    200.25000   0.00000  reper stały\r\n"),
            std::string::npos)
      << text;
  // B = 200.25 + 1.5 = 201.75, and 0.01000 is the square root of the vector's 1/w of 0.0001.
  EXPECT_NE(text.find("\r\n               B    201.75000   0.01000\r\n"), std::string::npos);
}

// hn.rep beginning with a byte-order mark: the mark is no field of the first
// record, so " 1" is a record of one field (no data record) and "A 100" the
// benchmark A, as in the file without the mark.
TEST(NetworkAdjustmentEncoding, ByteOrderMarkIsNoFieldOfABenchmark) {
  // One hn.rep text, with how many benchmark records it must yield and the name of the first one.
  struct Case {
    std::string text;
    std::size_t records;
    std::string firstName;
  };
  const std::vector<Case> cases = {
      {" 1\r\n", 0, ""},
      {"A 100\r\n", 1, "A"},
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA 200.25 0.01\r\n 2\r\nB 1\r\n",
       2,
       "\xC5\x81\xC3\xB3"
       "d\xC5\xBA"},
  };
  for (const Case& c : cases) {
    // Each text is read twice, without and then with the mark, and must give the same result both
    // times.
    for (const bool mark : {false, true}) {
      WorkFolder folder;
      folder.Write("hn.rep", (mark ? std::string(kUtf8ByteOrderMark) : std::string()) + c.text);
      // Read directly as UTF-8, without a run.
      const BenchmarkFile file = ReadBenchmarkFile(folder / "hn.rep", TextEncoding::Utf8);
      // No text here holds a bad record. " 1" and " 2" are lines of one field, left out without
      // being reported, and the Łódź record's height and error are both read.
      EXPECT_TRUE(file.badLines.empty()) << c.text << " mark " << mark;
      ASSERT_EQ(file.records.size(), c.records) << c.text << " mark " << mark;
      if (c.records > 0) {
        EXPECT_EQ(file.records[0].name, c.firstName) << c.text << " mark " << mark;
      }
    }
  }
}

// The run around task 5: it needs task 4 in the same run, and without hn.rep
// (or with its box unticked) it does nothing at all.
TEST(NetworkAdjustmentInRun, NeedsTaskFourAndHnRep) {
  // The tasks run and whether hn.rep exists decide the outcome, whether hn.wyr appears, and the
  // host's last call.
  struct Case {
    const char* what;
    bool hnRep;
    // Five flags, tasks 1 to 5 at indices 0 to 4; index 3 is task 4, which is checked below.
    TaskSet tasks;
    RunOutcome outcome;
    bool hnWyr;
    std::string lastCall;
  };
  const Case cases[] = {
      {"tasks 4 and 5",
       true,
       {false, false, false, true, true},
       RunOutcome::Completed,
       true,
       "message  koniec obliczeń "},
      // hn.wyr is written anew with the reason: no earlier report stays.
      {"task 5 alone",
       true,
       {false, false, false, false, true},
       RunOutcome::AdjustmentFailed,
       true,
       "info *** Wyrównanie sieci niewykonane: wymaga niwelacji satelitarnej (zadanie 4) w "
       "tym samym obliczeniu"},
      {"task 4 alone",
       true,
       {false, false, false, true, false},
       RunOutcome::Completed,
       false,
       "message  koniec obliczeń "},
      {"without hn.rep", false, test::kAllTasks, RunOutcome::Completed, false,
       "message  koniec obliczeń "},
  };
  for (const Case& c : cases) {
    // Labels every failure inside this iteration with the case description.
    SCOPED_TRACE(c.what);
    WorkFolder folder;
    folder.WriteModel([](int r, int col) { return 1000 * r + 10 * col; });
    folder.Write("blh.grs", PointsAt({"A", "B", "C"}));
    folder.Write("deltah.gps", kLoop);
    if (c.hnRep) folder.Write("hn.rep", "A 100\r\n");
    const test::RunResult run = RunIn(folder, Frame::ETRF2000, c.tasks);
    EXPECT_EQ(run.outcome, c.outcome);
    // In these cases hn.wyr exists just where task 5 runs with hn.rep present, even when that run
    // fails. Task 4 alone, or all tasks without hn.rep, leave no hn.wyr.
    EXPECT_EQ(folder.Exists("hn.wyr"), c.hnWyr);
    ASSERT_FALSE(run.host.calls.empty());
    EXPECT_EQ(run.host.calls.back(), c.lastCall);
    // deltah1 is the same whether or not the network is adjusted.
    if (c.tasks[3]) {
      // One row per vector of kLoop, with dH kept to five decimals and 1/w to eight, each tagged
      // with the frame. A row of zeros follows as the last line.
      EXPECT_EQ(folder.Read("deltah1"),
                "               A                B      1.00000   0.00000100  PL-ETRF2000\r\n"
                "               B                C      2.00000   0.00000100  PL-ETRF2000\r\n"
                "               C                A     -2.99400   0.00000100  PL-ETRF2000\r\n"
                "               0    0    0    0  \r\n");
    }
  }
}

}  // namespace
}  // namespace qv
