/*
 * Presents the map's survey points and vectors as a flat Qt table model. SetContent lays out in
 * first_ the starting row of each point file, of the vectors, and the end of all rows. ItemAt and
 * RowOf convert between a row and a MapItem using those starts. data() looks the item up in the
 * stored content for each role: it marks and greys results whose run does not match the current
 * choice, and kSortRole supplies the numeric result for sorting.
 */
#include "ui/map_item_table.h"

#include <QBrush>

#include "ui/map_drawing.h"

namespace qv {
namespace {

const char* const kHeaders[] = {"Plik", "Nazwa", "Wynik [m]"};
// Before a result of a run whose model or frame is not the one chosen now.
const char* const kOtherRunMark = "≠ ";
const QColor kOtherRunColour(140, 140, 140);
// This is the slot after the point files in first_: its entry is the first vector row, and the
// entry after it is the end of all rows.
constexpr int kVectorSlot = static_cast<int>(kSurveyPointFiles.size());

}  // namespace

MapItemTable::MapItemTable(QObject* parent) : QAbstractTableModel(parent) {}

void MapItemTable::SetContent(const MapContent& content) {
  // The reset brackets the change so attached views drop their rows before first_ is rewritten.
  beginResetModel();
  content_ = content;
  // Without a survey every start stays 0, so the table has no rows.
  first_.fill(0);
  if (content_.survey) {
    int row = 0;
    // Starts accumulate file by file. With only two point files holding 3 and 5 points and 4
    // vectors, first_ would read 0, 3, 8, 12.
    for (int file = 0; file < kVectorSlot; ++file) {
      first_[file] = row;
      row += static_cast<int>(content_.survey->points[file].points.size());
    }
    first_[kVectorSlot] = row;
    first_[kVectorSlot + 1] = row + static_cast<int>(content_.survey->vectors.vectors.size());
  }
  endResetModel();
}

MapItem MapItemTable::ItemAt(int row) const {
  // first_.back() is the total row count, so a row outside the table gives an empty item of
  // Kind::None.
  if (row < 0 || row >= first_.back()) return {};
  // The first slot whose next start lies beyond the row holds it, and empty files, whose starts
  // are equal, are passed over. With starts 0, 3, 8, 12 and two files, row 9 is found in the
  // vector slot as vector 9 − 8 = 1.
  for (int slot = 0; slot <= kVectorSlot; ++slot) {
    if (row < first_[slot + 1]) {
      if (slot == kVectorSlot) return {MapItem::Kind::Vector, 0, row - first_[slot]};
      return {MapItem::Kind::Point, slot, row - first_[slot]};
    }
  }
  return {};
}

// This is the inverse of ItemAt: the item's index is added to the start of its file's or the
// vectors' rows.
int MapItemTable::RowOf(const MapItem& item) const {
  switch (item.kind) {
    case MapItem::Kind::Point:
      return first_[item.file] + item.index;
    case MapItem::Kind::Vector:
      return first_[kVectorSlot] + item.index;
    case MapItem::Kind::None:
      break;
  }
  return -1;
}

int MapItemTable::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent has no children.
  return parent.isValid() ? 0 : first_.back();
}

int MapItemTable::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant MapItemTable::data(const QModelIndex& index, int role) const {
  const MapItem item = ItemAt(index.row());
  if (item.kind == MapItem::Kind::None) return {};
  const bool point = item.kind == MapItem::Kind::Point;
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case FileColumn:
          return point ? PointFileName(item.file)
                       : QString::fromLatin1(DataFileName(DataFileId::DeltahGps));
        case NameColumn:
          return point ? QString::fromStdString(content_.Point(item.file, item.index).name)
                       : VectorName(content_.survey->vectors.vectors[item.index]);
        case ResultColumn: {
          const QString text = ResultText(content_, item);
          // An empty result gets no mark. Otherwise a result whose run does not match the current
          // model or frame is prefixed with kOtherRunMark.
          if (text.isEmpty() || content_.OriginOf(item).matching) return text;
          return QString::fromUtf8(kOtherRunMark) + text;
        }
      }
      return {};
    case kSortRole: {
      // Only the result column sorts by number; other columns sort by their displayed text.
      // Results that are not plain values give an empty variant.
      if (index.column() != ResultColumn) return data(index, Qt::DisplayRole);
      const ResultEntry* entry = content_.ResultOf(item);
      if (entry == nullptr || entry->kind != ResultKind::Value) return {};
      return QString::fromStdString(entry->value).toDouble();
    }
    case Qt::ToolTipRole:
      return ItemDescription(content_, item);
    case Qt::ForegroundRole:
      // In the result column, the grey of another run takes precedence over the out-of-area
      // colour, which otherwise colours every column of a point's row.
      if (index.column() == ResultColumn && !content_.OriginOf(item).matching) {
        return QBrush(kOtherRunColour);
      }
      if (point && content_.OutOfArea(item.file, item.index)) return QBrush(kOutOfAreaColour);
      return {};
    case Qt::TextAlignmentRole:
      if (index.column() == ResultColumn) return int(Qt::AlignRight | Qt::AlignVCenter);
      return {};
  }
  return {};
}

QVariant MapItemTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Vertical headers number the rows from 1.
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= kColumns) return {};
  return QString::fromUtf8(kHeaders[section]);
}

}  // namespace qv
