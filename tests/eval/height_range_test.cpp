// Heights beyond any on Earth are refused line by line, whichever height a
// line carries: ellipsoidal (--to-normal), normal (--to-ellipsoidal) or
// normal in one system for the other (--from-heights, --to-heights); heights
// up to the limit are computed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compute/adjustment/levelling_least_squares.h"
#include "compute/run_fixture.h"
#include "compute/survey_io/record.h"
#include "compute/work_folder.h"
#include "eval_process.h"
#include "height_pair_folder.h"

namespace qv::test {
namespace {

const std::string kLimit = std::to_string(static_cast<long>(kMostNormalHeight));

struct HeightMode {
  const char* what;
  std::string arguments;  // with the model, or the environment of the pair
  bool pair;
};

class HeightRange : public ::testing::Test {
 protected:
  void SetUp() override { folder_.WriteModel(Plane); }
  ProgramRun Eval(const HeightMode& mode, const std::string& input) const {
    if (mode.pair) return RunEval(mode.arguments, input, pair_.Environment());
    return RunEval("--model '" + (folder_ / "quavelor_5021RM.bin") + "' " + mode.arguments, input);
  }
  std::vector<HeightMode> Modes() const {
    return {{"--to-normal", "--to-normal", false},
            {"--to-ellipsoidal", "--to-ellipsoidal", false},
            {"--from-heights", "--from-heights kron86 --to-heights evrf2007", true}};
  }
  WorkFolder folder_;
  HeightPairFolder pair_;
};

TEST_F(HeightRange, HeightsBeyondTheLimitAreRefused) {
  const std::vector<std::string> refused = {
      "1e20", "-1e20", "1e16", "1e400", kLimit + ".001", "-" + kLimit + ".5", "99999"};
  for (const HeightMode& mode : Modes()) {
    for (const std::string& height : refused) {
      const ProgramRun r = Eval(mode, "52 19 " + height + "\n52 19 100\n");
      EXPECT_EQ(r.status, 1) << mode.what << " " << height;
      const std::vector<std::string> lines = SplitLines(r.out);
      ASSERT_EQ(lines.size(), 2u) << mode.what << " " << height << "\n" << r.out;
      EXPECT_EQ(lines[0], "# wiersz 1: wysokość \"" + height + "\" poza zakresem ±" + kLimit + " m")
          << mode.what;
      // The next line goes on.
      EXPECT_FALSE(lines[1].starts_with("#")) << mode.what << " " << lines[1];
    }
  }
}

TEST_F(HeightRange, HeightsUpToTheLimitAreComputed) {
  const long double N = PlaneN(52 * 3600, 19 * 3600);
  struct Height {
    std::string text;  // in a semicolon CSV line
    long double value;
  };
  const Height heights[] = {{kLimit, kMostNormalHeight},
                            {"-" + kLimit, -kMostNormalHeight},
                            {"-" + kLimit + ",0", -kMostNormalHeight}};
  for (const HeightMode& mode : Modes()) {
    for (const Height& height : heights) {
      const ProgramRun r = Eval(mode, "52;19;" + height.text + "\n");
      EXPECT_EQ(r.status, 0) << mode.what << " " << height.text << "\n" << r.out << r.err;
      const std::vector<std::string> lines = SplitLines(r.out);
      ASSERT_EQ(lines.size(), 2u) << r.out;  // a CSV header, then the line
      std::string value = lines[1].substr(0, lines[1].find(';'));
      for (char& c : value) {
        if (c == ',') c = '.';
      }
      const long double written = RealField(value);
      if (mode.pair) {
        // ΔH of the two systems is some centimetres.
        EXPECT_LT(std::fabs(written - height.value), 1) << lines[1];
      } else {
        const long double expected =
            mode.arguments == "--to-normal" ? height.value - N : height.value + N;
        EXPECT_LT(std::fabs(written - expected), 0.00006L) << mode.what << " " << lines[1];
      }
    }
  }
}

}  // namespace
}  // namespace qv::test
