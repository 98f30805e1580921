#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class TWerte;
}
class Notices;
class QAction;
class QComboBox;
class QMenu;
class QToolButton;
class QTreeWidgetItem;
class VersionTree;

// The version list of one controller family (section WQ4700, WQ4702 or Quendal) as a small tree:
// the family and below it its versions, at most 50 by "Neu". It drops down below a popup field
// of the options page "Device"; "Übernehmen" saves the list when it changed and hands it to the
// field's list, "Schließen" drops every change.
class TWerte : public QDialog {
  Q_OBJECT
public:
  TWerte(const QString &settingsFile, Notices &notices, QWidget *parent = nullptr);
  ~TWerte() override;

  // The section, the popup field and its list; set before each drop-down.
  void setHost(const QString &section, QToolButton *field, QComboBox *list);
  void setUebernehmenVisible(bool visible);
  // Loads the section and shows the dialog below the popup field (window-modal; returns at once).
  void dropDown();
  // Fills the tree from the section of the settings file.
  void load();

  QString section() const { return m_section; }
  bool changed() const { return m_changed; }
  QStringList versions() const;
  VersionTree *tree() const;
  QMenu *popupMenu() const { return m_popup; }
  // The version clipboard, shared by the three lists for the whole run.
  QString clipboard() const { return m_clipboard; }

  // Handlers.
  void BtnNeuClick();
  void BtnAendernClick();
  void BtnLoeschenClick();
  void MAusschneidenClick();
  void MKopierenClick();
  void MEinfuegenClick();
  void BtnUebernehmenClick();
  void BtnSchliessenClick();
  // Before the context menu opens: "Neu" and "Ändern" follow their buttons.
  void PopupBearbeitenPopup();
  void TreeAuswahlMouseDown();

  void reject() override;

private:
  QTreeWidgetItem *selectedVersion() const;
  QTreeWidgetItem *addVersion(const QString &text, QTreeWidgetItem *before);
  void updateNeu();
  void setChanged() { m_changed = true; }
  void showPopup(const QPoint &at);

  std::unique_ptr<Ui::TWerte> ui;
  QString m_settingsFile;
  Notices &m_notices;
  QString m_section;
  QPointer<QToolButton> m_field;
  QPointer<QComboBox> m_list;
  bool m_changed = false;
  QString m_clipboard;

  QMenu *m_popup;
  QAction *MNeu;
  QAction *MAendern;
  QAction *MLoeschen;
  QAction *MAusschneiden;
  QAction *MKopieren;
  QAction *MEinfuegen;
};
