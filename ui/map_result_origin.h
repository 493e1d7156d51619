// Which run wrote the results the map shows, and whether they answer the
// model and frame chosen now.  The map window takes the model file and the
// frame of the main window when a run starts; when it ends, every result file
// the run rewrote (bln, blh_n.1, blh_e.1, deltah1: its time of writing or its
// size changed) is that run's.  A file changed since, by anything else, or
// found at the start, has results of an unknown model.  Results of a run
// made with another model file, or in another frame than the one chosen now,
// do not answer the choice: the table, the tooltips and the notes say so.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>

#include "compute/readback/survey_points.h"
#include "frames/frame.h"

namespace qv {

struct MapModel;  // map_content.h

// A model and frame: those of a run, or those chosen in the main window.
struct RunChoice {
  std::string modelPath;       // the model file
  std::string modelTitle;      // how the user sees the model ("PL-geoid2021 (2021), …")
  std::optional<Frame> frame;  // none while no frame is chosen
};

// The origin of the results of one file.
struct ResultOrigin {
  std::optional<RunChoice> run;  // none: read from files without a known run
  bool matching = true;          // false: `run` was made with another model or frame
};

// By the place of the input in kSurveyPointFiles; the vectors share the
// place of blh.grs (deltah1 holds both).
using ResultOrigins = std::array<ResultOrigin, kSurveyPointFiles.size()>;

// The title of the model file at `path`: that of `shown` when it is that
// file, else the known model's of that file name, else the file's name.
std::string ModelTitleAt(const std::string& path, const MapModel& shown);

class ResultRuns {
 public:
  // A run in `folder` starts, made with `run`.
  void RunStarting(const std::string& folder, RunChoice run);
  // The run has ended: the result files it rewrote are its own.
  void RunEnded(const std::string& folder);
  // The origin of each file's results in `folder` as the files stand now,
  // against the model and frame `chosen` now.
  ResultOrigins Now(const std::string& folder, const RunChoice& chosen) const;

 private:
  struct Stamp {
    bool exists = false;
    long long modified = 0;  // milliseconds since the epoch
    long long bytes = 0;
    bool operator==(const Stamp&) const = default;
  };
  using Stamps = std::array<Stamp, kSurveyPointFiles.size()>;
  static Stamps StampsOf(const std::string& folder);

  struct Written {
    Stamp stamp;
    RunChoice run;
  };
  std::array<std::optional<Written>, kSurveyPointFiles.size()> written_;
  std::optional<RunChoice> running_;
  Stamps before_{};
};

// The note on the results of a file: "wyniki obliczone modelem X w układzie
// Y", with " – nie odpowiadają wybranemu modelowi Z" (or układowi) when they
// do not answer `chosen`, or "wyniki z plików (model nieznany)".
QString OriginText(const ResultOrigin& origin, const RunChoice& chosen);

}  // namespace qv
