// What the map window shows: the model in use (its grid, its name and the
// range of its N), the surveyor's points and vectors of the work folder, the
// results of the last run for them with the model and frame that run was
// made with (map_result_origin.h), and the shift between the two height
// systems when the user has it shown; an item of the map (a point of one
// file or a vector); and the texts that tell an item and its result.  The
// parts are shared, never changed once made: a worker thread makes them and
// hands them to the window.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "compute/readback/run_results.h"
#include "compute/readback/survey_points.h"
#include "model/model_grid.h"
#include "ui/map_result_origin.h"
#include "ui/map_viewport.h"

namespace qv {

struct ShiftLayer;  // map_shift_layer.h

struct MapModel {
  std::shared_ptr<const ModelGrid> grid;  // null: no model
  std::string path;                       // the model file in use, or where it was sought
  std::string title;                      // the name the main window gives it
  bool official = false;                  // one of the national mapping agency's models
  double lowest = 0;                      // the lowest and highest N of its nodes, metres
  double highest = 0;
};

// Reads the model file at `path` for the map; no grid when no file is there
// or it is no model (the run reports why).  On any thread.
MapModel ReadMapModel(const std::string& path);

// Whether `description` is one of the national mapping agency's models (the
// catalogue's pl_gugik_ files, by the name the file gives itself).
bool OfficialModel(const ModelDescription& description);

struct MapItem {
  enum class Kind { None, Point, Vector };
  Kind kind = Kind::None;
  int file = 0;       // a point's file, its place in kSurveyPointFiles
  int32_t index = 0;  // in its file's Points, or in the Vectors of deltah.gps
  bool operator==(const MapItem&) const = default;
};

struct MapContent {
  MapModel model;
  std::shared_ptr<const SurveyData> survey;  // null before the files are first read
  std::shared_ptr<const RunResults> results;
  // Which run wrote the results of each file, against the model and frame
  // chosen now.
  ResultOrigins origins;
  RunChoice chosen;
  // Null while the map shows the model's N; else it shows ΔH in its place.
  std::shared_ptr<const ShiftLayer> shift;

  // The result of a point or vector; null when the run left none for it.
  const ResultEntry* ResultOf(const MapItem& item) const;
  // The origin of the result of a point or vector.
  const ResultOrigin& OriginOf(const MapItem& item) const;
  // Whether the last run found the point outside the model's area (or on
  // its nodes without values).
  bool OutOfArea(int file, int32_t index) const;
  // Every point of every file; the grid of the model, node to node.
  GeoBox DataBox() const;
  GeoBox ModelBox() const;
  // The position of a point.
  const SurveyPoint& Point(int file, int32_t index) const;
};

// `count` with the Polish form of its noun: "1 wektor", "3 wektory", "13
// wektorów", "22 wektory".
QString CountText(std::size_t count, const char* one, const char* few, const char* many);

// How the map names a file of points: "bl", "blh_e", "blh_n", "blh.grs".
QString PointFileName(int file);
// "Warszawa – Łódź".
QString VectorName(const SurveyVector& vector);
// The result of `item` for the table: the value in metres as the result file
// writes it, or what the run said instead; empty without a result.
QString ResultText(const MapContent& content, const MapItem& item);
// What the tooltip tells of `item`: its name, file and line, and its result
// ("N = 31.2923 m", "Hn = …", "He = …", "dH = …"), and the run's model
// and frame when they do not answer those chosen now, or are unknown.
QString ItemDescription(const MapContent& content, const MapItem& item);

}  // namespace qv
