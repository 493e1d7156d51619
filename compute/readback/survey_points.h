// The surveyor's points and vectors in the work folder: the points of bl,
// blh_e, blh_n and blh.grs and the vectors of deltah.gps, read as the tasks
// read them (the same lines, record test, fields and conversions), for showing
// them.  A data record that a task would answer with "*** Błędny rekord" is
// left out and counted; a vector's ends are the points of blh.grs that task 4
// pairs by name.  Names are UTF-8 whatever the file's encoding.  Plain C++, to
// be read on a worker thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compute/readback/read_control.h"
#include "compute/survey_io/data_file.h"
#include "platform/text_encoding.h"

namespace qv {

// The files of points, in the order the map lists them.
inline constexpr std::array<DataFileId, 4> kSurveyPointFiles{DataFileId::Bl, DataFileId::BlhE,
                                                             DataFileId::BlhN, DataFileId::BlhGrs};

// The place of `file` in kSurveyPointFiles; throws Error for another file.
int SurveyPointFileIndex(DataFileId file);

// In records: a data record that could not be read.  In a vector's ends: a
// name that blh.grs does not hold.
inline constexpr int32_t kNoEntry = -1;

struct SurveyPoint {
  std::string name;      // the name as the tasks take it (its first 16 characters)
  double latitude = 0;   // B, degrees
  double longitude = 0;  // L, degrees
  long line = 0;         // 1-based line of its file
};

struct SurveyVector {
  std::string from;  // NrI
  std::string to;    // NrJ
  // The points of NrI and NrJ among the points of blh.grs; when blh.grs
  // lacks one of the names, the other is its first point of that name.
  int32_t fromPoint = kNoEntry;
  int32_t toPoint = kNoEntry;
  long line = 0;  // 1-based line of deltah.gps
  bool HasPosition() const { return fromPoint != kNoEntry && toPoint != kNoEntry; }
};

// What one file gave.  `records` has one entry per data record in file order
// (the records a task answers line by line): the index of its point or vector,
// or kNoEntry for a record that could not be read, whose line is in badLines.
struct SurveyFile {
  DataFileId file = DataFileId::Bl;
  bool present = false;  // the file is in the work folder
  std::string path;      // the file read
  FileEncoding encoding;
  std::string error;  // why the file could not be read, UTF-8; empty when it was
  std::vector<int32_t> records;
  std::vector<long> badLines;
};

struct PointFile : SurveyFile {
  std::vector<SurveyPoint> points;
};

struct VectorFile : SurveyFile {
  std::vector<SurveyVector> vectors;
  // False when blh.grs holds more points than task 4 takes (kPointCapacity):
  // the task stops there, and no vector has ends.
  bool endsSought = true;
};

struct SurveyData {
  std::array<PointFile, kSurveyPointFiles.size()> points;  // in the order of kSurveyPointFiles
  VectorFile vectors;                                      // deltah.gps

  const PointFile& Of(DataFileId file) const { return points[SurveyPointFileIndex(file)]; }
  // Every point of every file.
  std::size_t PointCount() const;
};

// The sizes of the files that ReadSurveyData reads in `folder`, bytes.
int64_t SurveyBytes(const std::string& folder);

// Reads the files present in `folder` (names matched without regard to letter
// case), adding the bytes read to `control`.  A file that cannot be read is
// told in its `error` and the others are read.  No value when `control` was
// stopped meanwhile.
std::optional<SurveyData> ReadSurveyData(const std::string& folder, ReadControl& control);

}  // namespace qv
