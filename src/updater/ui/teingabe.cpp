/*
 * Asks for a folder in a modal dialog with path completion; the buttons only set the dialog's
 * result, which askFolder turns into the text or nothing.
 */
#include "updater/ui/teingabe.h"

#include "ui_teingabe.h"

#include <QCompleter>
#include <QFileSystemModel>

namespace updater {

TEingabe::TEingabe(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TEingabe>()) {
  m_ui->setupUi(this);
  // Folder names complete as they are typed.
  auto *folders = new QFileSystemModel(this);
  folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  folders->setRootPath(QString());
  m_ui->EEingabe->setCompleter(new QCompleter(folders, this));
  connect(m_ui->BtnOk, &QPushButton::clicked, this, &TEingabe::BtnOkClick);
  connect(m_ui->BtnAbbrechen, &QPushButton::clicked, this, &TEingabe::BtnAbbrechenClick);
}

// Defined here because unique_ptr needs the complete Ui::TEingabe to delete it.
TEingabe::~TEingabe() = default;

std::optional<QString> TEingabe::askFolder() {
  m_ui->EEingabe->setFocus();
  if (exec() != QDialog::Accepted)
    return std::nullopt;
  // Returned as typed, even when empty: RunInstallation trims it and looks for the program there.
  return text();
}

QString TEingabe::text() const { return m_ui->EEingabe->text(); }

void TEingabe::BtnOkClick() { accept(); }

void TEingabe::BtnAbbrechenClick() { reject(); }

} // namespace updater
