#pragma once

#include "dialogs/preset_row.h"
#include "protocol/device_data.h"

#include <QAbstractTableModel>
#include <QList>

// The rows of the throw-preset table in the order they were added: the order of the file and
// of "Übernehmen". Sorting happens in a view of it (PresetSort) and never moves a row here.
class PresetTable : public QAbstractTableModel {
  Q_OBJECT
public:
  using QAbstractTableModel::QAbstractTableModel;

  static QString caption(int column);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

  const QList<PresetRow> &rows() const { return m_rows; }
  const PresetRow &row(int at) const { return m_rows.at(at); }
  void setRows(QList<PresetRow> rows);
  void insertRow(int before, const PresetRow &row = {});
  void setRow(int at, const PresetRow &row);
  void removeRowAt(int at);

  // One row per used slot 1..5 in slot order: the number, the three counts, the sets text
  // (empty for a number of sets other than 1, 2 and 4) and the points flag.
  static QList<PresetRow> fromThrowPresets(const ThrowPresets &presets);
  // Row k (k below 5) to slot k+1. A number that is not 1..255 leaves the slot; a sets text
  // that is none of the four leaves the slot's number of sets; slots beyond the rows stay.
  void applyTo(ThrowPresets &presets) const;

  // Whether a row's "Bezeichnung" is this text (compared as text: "5" and "05" differ).
  bool numberUsed(const QString &text) const;

  // Status bar panel 0: "0 Eintrag", "1 Eintrag", "2 Einträge".
  QString countText() const;

signals:
  void countChanged();

private:
  QList<PresetRow> m_rows;
};
