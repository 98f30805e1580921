#include "app/ui/dialog_file_chooser.h"

#include "app/file_chooser.h"
#include "app/language.h"

#include <QDir>
#include <QFileDialog>

namespace {
// The desktop's own dialog speaks the desktop's language; where that is not the program's, Qt's
// dialog (translated with the program) keeps the window in one language.
void chooseDialog(QFileDialog &dialog) {
  if (!DesktopDialogsSpeak(CurrentLanguage(), QProcessEnvironment::systemEnvironment()))
    dialog.setOption(QFileDialog::DontUseNativeDialog);
}
} // namespace

QString DialogFileChooser::openFile(const QString &caption, const QString &directory, const QString &filter) {
  QFileDialog dialog(m_parent, caption, directory, QtFileFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  chooseDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  return dialog.selectedFiles().constFirst();
}

QString DialogFileChooser::saveFile(const QString &caption, const QString &directory, const QString &filter,
                                    const QString &suggestedName, TypedName typedName) {
  const QString qtFilter = QtFileFilter(filter);
  QFileDialog dialog(m_parent, caption, directory, qtFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  chooseDialog(dialog);
  // A name typed without extension gets the one of the first filter, unless the caller reads the
  // format from the name as typed.
  if (typedName == TypedName::AddFilterSuffix)
    dialog.setDefaultSuffix(DefaultSuffix(qtFilter));
  if (!suggestedName.isEmpty())
    dialog.selectFile(directory.isEmpty() ? suggestedName : QDir(directory).filePath(suggestedName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  return dialog.selectedFiles().constFirst();
}
