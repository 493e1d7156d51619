// random_points COUNT SEED FOLDER: writes COUNT random points spread evenly
// over the model area (48°–56° N, 13°–25° E) for benchmarks:
//   FOLDER/bl           name, B and L in degrees, minutes, seconds (CR LF)
//   FOLDER/blh_e        the same points with an ellipsoidal height in metres
//   FOLDER/points.lonlat     longitude, latitude in degrees, height 0
//   FOLDER/points.lonlath    longitude, latitude in degrees, the height of blh_e
// The two last are the same points for other coordinate tools.  Positions
// are multiples of 0.00001″, heights of 0.001 m, so every file holds the same
// values exactly.  Same COUNT and SEED, same files.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/random_point_lines.h"

namespace {

FILE* Create(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    std::perror(path.c_str());
    std::exit(1);
  }
  return f;
}

void Write(FILE* f, std::string& text) {
  std::fwrite(text.data(), 1, text.size(), f);
  text.clear();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: random_points COUNT SEED FOLDER\n");
    return 2;
  }
  const long count = std::atol(argv[1]);
  qv::tools::RandomNumbers random(static_cast<uint64_t>(std::atoll(argv[2])));
  const std::string folder = argv[3];
  FILE* bl = Create(folder + "/bl");
  FILE* blhE = Create(folder + "/blh_e");
  FILE* lonLat = Create(folder + "/points.lonlat");
  FILE* lonLatH = Create(folder + "/points.lonlath");
  std::string a, b, c, d;
  for (long i = 1; i <= count; ++i) {
    const qv::tools::RandomPoint p = qv::tools::NextRandomPoint(random);
    const std::string name = "P" + std::to_string(i);
    a += qv::tools::SurveyPointLine(name, p, false) + "\r\n";
    b += qv::tools::SurveyPointLine(name, p, true) + "\r\n";
    c += qv::tools::LonLatLine(p, false) + "\n";
    d += qv::tools::LonLatLine(p, true) + "\n";
    if (a.size() > (1 << 20)) {
      Write(bl, a);
      Write(blhE, b);
      Write(lonLat, c);
      Write(lonLatH, d);
    }
  }
  Write(bl, a);
  Write(blhE, b);
  Write(lonLat, c);
  Write(lonLatH, d);
  for (FILE* f : {bl, blhE, lonLat, lonLatH}) {
    if (std::fclose(f) != 0) {
      std::perror("random_points");
      return 1;
    }
  }
  return 0;
}
