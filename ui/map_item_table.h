// The points and vectors of the map as rows of the table beside it: the
// points of every file in the order of kSurveyPointFiles, each file in its
// own order, then the vectors of deltah.gps; columns file, name and result
// (the value in metres as the result file writes it, or what the run said
// instead; greyed and marked "≠ " when the run that wrote it was made with
// another model or frame than those chosen now).  A row sorts by the number
// of its result.
#pragma once

#include <QAbstractTableModel>
#include <array>

#include "ui/map_content.h"

namespace qv {

class MapItemTable : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { FileColumn, NameColumn, ResultColumn, kColumns };
  // The role of the value a row sorts by: its result as a number, or nothing.
  static constexpr int kSortRole = Qt::UserRole;

  explicit MapItemTable(QObject* parent = nullptr);

  // The rows of `content` (its parts are shared, not copied).
  void SetContent(const MapContent& content);

  MapItem ItemAt(int row) const;
  // -1 for no item.
  int RowOf(const MapItem& item) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  MapContent content_;
  // The first row of each file's points, then of the vectors, then the end.
  std::array<int, kSurveyPointFiles.size() + 2> first_{};
};

}  // namespace qv
