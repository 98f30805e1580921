#pragma once

#include "app/ui/grid_clipboard.h"
#include "mail/address_book.h"

#include <QDialog>
#include <optional>

class FileChooser;
class HeldEntry;
class Notices;
class QSortFilterProxyModel;
class QAction;
namespace Ui {
class TEmailAdressen;
}

// The address book: the recipients in Mailadresse.inf, edited in place, and the drop-down of
// the composer's address fields.
class TEmailAdressen : public QDialog {
  Q_OBJECT
public:
  // Single: the address replaces the target's text (and the subject target gets the Betreff);
  // List: the address is appended to the target's text after ";".
  enum class Mode { Single, List };
  // What "Übernehmen" hands back to the composer.
  struct Taken {
    QString targetText;
    std::optional<QString> subjectText;
    QString name;
    QString mailtext;
  };

  TEmailAdressen(QString bookFile, Notices &notices, FileChooser &files, QWidget *parent = nullptr);
  ~TEmailAdressen() override;

  // Shown as the drop-down under `anchor`: the book re-read, "Übernehmen" shown; the entry
  // taken, or nothing when closed with "Schließen".
  std::optional<Taken> dropDown(Mode mode, const QString &targetText, bool subjectTarget, QWidget *anchor);
  // Activation: the table refilled from the file and sorted ascending by Name.
  void FormActivate(Mode mode, const QString &targetText, bool subjectTarget);
  const std::optional<Taken> &taken() const { return m_taken; }

  AddressBookModel &model() { return m_model; }
  // The source row of the focused entry, or -1.
  int focusedRow() const;
  // Focuses and selects the entry shown in table row `viewRow` (tests, keyboard).
  void selectViewRows(const QList<int> &viewRows);

  void BtnNeuClick();
  void BtnAendernClick();
  void BtnLoeschenClick();
  void MAllesLoeschenClick();
  void MKopierenClick();
  void MAusschneidenClick();
  void MEinfuegenClick();
  void BtnOkClick();
  void BtnEditAbbrechenClick();
  void BtnNameSuchenClick();
  void BtnMailtextSuchenClick();
  void BtnUebernehmenClick();
  void BtnSchliessenClick();
  void GridTitleClick(int column);

  void reject() override;

private:
  QList<int> selectedRows() const; // source rows, ascending
  void beginNew(const AddressEntry &fields);
  void openPanel(int row, const AddressEntry &fields, bool newEntry);
  void closePanel();
  void saveBook();
  void updateStatus();
  void updateActions();

  Ui::TEmailAdressen *ui;
  QString m_bookFile;
  Notices &m_notices;
  FileChooser &m_files;
  AddressBookModel m_model;
  QSortFilterProxyModel *m_sorted;
  int m_sortColumn = -1;
  Qt::SortOrder m_sortOrder = Qt::AscendingOrder;

  Mode m_mode = Mode::Single;
  QString m_targetText;
  bool m_subjectTarget = false;
  std::optional<Taken> m_taken;

  HeldEntry *m_held;                       // the entry the edit panel works on
  GridClipboard<AddressEntry> m_clipboard; // the book's own clipboard

  QAction *MNeu, *MAendern, *MLoeschen, *MAllesLoeschen, *MAusschneiden, *MKopieren, *MEinfuegen;
};
