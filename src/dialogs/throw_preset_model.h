#pragma once

#include "dialogs/preset_row.h"
#include "dialogs/preset_sort.h"
#include "dialogs/preset_table.h"
#include "protocol/device_data.h"

#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QString>

class Notices;

// The fields of the entry editor, as typed: the number and the three counts as text, the sets
// as the chosen entry of SaetzeTexts() (-1: none).
struct PresetEntry {
  QString bezeichnung;
  QString volle;
  QString abraeumen;
  QString wurfzeit;
  int saetze = -1;
  bool punktespiel = false;
  bool operator==(const PresetEntry &) const = default;
};

// The dialog's own one-entry clipboard; the system clipboard is not used.
struct PresetClipboard {
  QString nummer;
  int volle = 0;
  int abraeumen = 0;
  int wurfzeit = 0;
  QString saetze;
  bool punktespiel = false;
  bool filled = false;
};

// The throw-preset dialog TWurfvorwahl without its widgets: the table, its display order, the
// entry being edited, the clipboard, Wurfvorwahl.dat and "Übernehmen" into the five slots of
// DeviceData. Rows are addressed in added order (the table's own order).
class ThrowPresetModel : public QObject {
  Q_OBJECT
public:
  enum class Editing { None, New, Change };
  enum class OkResult { Closed, NumberMissing, NumberRejected };
  static constexpr int NumberLimit = 256; // preset numbers are one byte
  static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

  ThrowPresetModel(ThrowPresets &presets, Notices &notices, QString dataDirectory, QObject *parent = nullptr);

  PresetTable &table() { return m_table; }
  const PresetTable &table() const { return m_table; }
  PresetSort &sort() { return m_sort; }
  const PresetSort &sort() const { return m_sort; }
  const PresetClipboard &clipboard() const { return m_clipboard; }
  Editing editing() const { return m_editing; }
  // The row the editor works on, -1 when none or when it is gone.
  int editedRow() const { return m_edited.isValid() ? m_edited.row() : -1; }
  QString filePath() const;

  // Every opening: the table refilled from the slots, sorted ascending by "Bezeichnung", no
  // entry edited, the clipboard empty.
  void open();

  // New entry: an empty row before `beforeRow` (appended for -1), its editor empty.
  int beginNew(int beforeRow);
  // Paste: as a new entry, the editor filled from the clipboard.
  int beginPaste(int beforeRow);
  // Change the row; false (nothing to edit) for no row.
  bool beginChange(int row);
  const PresetEntry &entry() const { return m_entry; }

  // Editor "Ok" with the fields as they stand: an empty number, or for a new entry a number in
  // use or 256 or more, keeps the editor open.
  OkResult editorOk(const PresetEntry &entry);
  // Editor "Abbrechen", Escape or a click elsewhere: a new entry's row goes again.
  void editorCancel();
  // The editor's "Datensatz suchen": whether the number is in use or too large.
  bool numberRejected(const QString &text) const;

  void cut(int row);
  void copy(int row);

  // "Löschen": asks for the last selected row, then the next, until none is left or the
  // technician cancels. `selected` in display order; gives the rows still selected, in their
  // new positions.
  QList<int> deleteOneByOne(QList<int> selected);
  // "Alles löschen": one question for all selected rows; the rows still selected.
  QList<int> deleteAll(const QList<int> &selected);

  // "Laden": the file's rows replace the table; a missing file changes nothing, a broken one
  // is reported and leaves the table. Rows changed since the table was opened, loaded or saved
  // are replaced only after a "Ja" to the question. "Speichern": the whole table, atomically.
  void load();
  bool save();
  // Whether the rows differ from what they were when the table was opened, loaded or saved (an
  // entry being typed not counted): they are lost at the next opening or loading.
  bool hasUnsavedRows() const;

  // "Übernehmen": the first five rows in added order into the slots.
  void uebernehmen();

  QString countText() const { return m_table.countText(); }
  QString sortText() const { return m_sort.statusText(); }

signals:
  void statusChanged();

private:
  PresetRow rowFrom(const PresetEntry &entry) const;
  static PresetEntry entryFrom(const PresetRow &row);

  ThrowPresets &m_presets;
  Notices &m_notices;
  QString m_dataDirectory;
  PresetTable m_table;
  PresetSort m_sort;
  PresetClipboard m_clipboard;
  PresetEntry m_entry;
  Editing m_editing = Editing::None;
  QPersistentModelIndex m_edited; // follows its row when others come and go
  QList<PresetRow> m_savedRows;   // as opened, loaded or saved
};
