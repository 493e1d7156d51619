// make_levelling_network: a large synthetic levelling network for the
// benchmark of task 5.  Writes into FOLDER a model quavelor_5021RM.bin of one
// value everywhere (so that task 4's dH(norm) equals the DH written), the
// point list blh.grs (POINTS points on a jittered square grid over the model
// area), the vector file deltah.gps (VECTORS vectors between neighbours: each
// point's right, upper and two diagonal neighbours in turn, observed again in
// later sessions until VECTORS are written, as repeated GNSS sessions do) and
// hn.rep (BENCHMARKS benchmarks spread over the grid, every second one
// weighted).  Heights are smooth; every DH carries noise of its mean error.
// The same arguments always give the same files.
//
//   make_levelling_network FOLDER POINTS VECTORS BENCHMARKS
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/quavelor_bin_file.h"
#include "tools/buffered_output.h"

namespace {

constexpr const char* kUsage = "usage: make_levelling_network FOLDER POINTS VECTORS BENCHMARKS\n";
constexpr uint64_t kSeed = 0x5eed2023;
constexpr int32_t kModelValue = 3500000;  // 35 m in units of 1e-5 m

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  double Uniform() {  // [0, 1)
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }
  // Roughly normal, mean 0, standard deviation 1.
  double Normal() {
    double sum = 0;
    for (int k = 0; k < 12; ++k) sum += Uniform();
    return sum - 6;
  }

 private:
  uint64_t state_;
};

using Output = qv::tools::BufferedOutput;

std::string Name(long k) {
  char text[24];
  std::snprintf(text, sizeof text, "N%06ld", k);
  return text;
}

void WriteModel(const std::string& path) {
  Output out(path);
  const char bytes[4] = {
      static_cast<char>(kModelValue & 0xFF), static_cast<char>((kModelValue >> 8) & 0xFF),
      static_cast<char>((kModelValue >> 16) & 0xFF), static_cast<char>((kModelValue >> 24) & 0xFF)};
  for (long k = 0; k < qv::kQuavelorBinGeometry.Nodes(); ++k) out.Write(bytes, sizeof bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string folder = argv[1];
  const long points = std::atol(argv[2]);
  const long vectors = std::atol(argv[3]);
  const long benchmarks = std::atol(argv[4]);
  if (points < 4 || vectors < 1 || benchmarks < 1 || benchmarks > points) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  Random random(kSeed);
  WriteModel(folder + "/" + qv::kQuavelorBinFileName);

  // A side × side grid (the last row partly filled) over 49°–55° N, 14°–24° E.
  const long side = static_cast<long>(std::ceil(std::sqrt(static_cast<double>(points))));
  std::vector<double> height(static_cast<std::size_t>(points));
  {
    Output out(folder + "/blh.grs");
    char line[96];
    for (long k = 0; k < points; ++k) {
      const double x = (static_cast<double>(k % side) + 0.4 * random.Uniform()) / side;
      const double y = (static_cast<double>(k / side) + 0.4 * random.Uniform()) / side;
      height[static_cast<std::size_t>(k)] = 150 + 120 * std::sin(7 * x) * std::cos(5 * y);
      const double B = 49 + 6 * y, L = 14 + 10 * x;
      const double bMinutes = (B - std::floor(B)) * 60, lMinutes = (L - std::floor(L)) * 60;
      std::snprintf(line, sizeof line, "%s %d %d %.5f %d %d %.5f\r\n", Name(k + 1).c_str(),
                    static_cast<int>(B), static_cast<int>(bMinutes),
                    (bMinutes - std::floor(bMinutes)) * 60, static_cast<int>(L),
                    static_cast<int>(lMinutes), (lMinutes - std::floor(lMinutes)) * 60);
      out.Write(line);
    }
  }
  {
    Output out(folder + "/deltah.gps");
    out.Write(std::string("0 NrI NrJ DH 1/w\r\n"));
    char line[96];
    const long offsets[4][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
    long written = 0;
    while (written < vectors) {
      for (long k = 0; k < points && written < vectors; ++k) {
        for (const auto& d : offsets) {
          const long x = k % side + d[0], y = k / side + d[1];
          const long to = y * side + x;
          if (x < 0 || x >= side || to >= points || written == vectors) continue;
          const double sigma = 0.002 + 0.008 * random.Uniform();
          const double dh = height[static_cast<std::size_t>(to)] -
                            height[static_cast<std::size_t>(k)] + sigma * random.Normal();
          std::snprintf(line, sizeof line, "%s %s %.5f %.8f\r\n", Name(k + 1).c_str(),
                        Name(to + 1).c_str(), dh, sigma * sigma);
          out.Write(line);
          ++written;
        }
      }
    }
    out.Write(std::string("0 0 0 0\r\n"));
  }
  {
    Output out(folder + "/hn.rep");
    char line[96];
    for (long b = 0; b < benchmarks; ++b) {
      const long k = b * (points / benchmarks);
      if (b % 2 == 0) {
        std::snprintf(line, sizeof line, "%s %.5f\r\n", Name(k + 1).c_str(),
                      height[static_cast<std::size_t>(k)]);
      } else {
        std::snprintf(line, sizeof line, "%s %.5f 0.005\r\n", Name(k + 1).c_str(),
                      height[static_cast<std::size_t>(k)] + 0.005 * random.Normal());
      }
      out.Write(line);
    }
  }
  return 0;
}
