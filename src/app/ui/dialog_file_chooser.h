#pragma once

#include "app/file_chooser.h"

#include <QPointer>
#include <QWidget>

// The open and save dialogs of the desktop. Filters may be given in the "Text|*.ext" form.
class DialogFileChooser : public FileChooser {
public:
  explicit DialogFileChooser(QWidget *parent) : m_parent(parent) {}
  void setParentWindow(QWidget *parent) { m_parent = parent; }

  QString openFile(const QString &caption, const QString &directory, const QString &filter) override;
  QString saveFile(const QString &caption, const QString &directory, const QString &filter,
                   const QString &suggestedName = {},
                   TypedName typedName = TypedName::AddFilterSuffix) override;

private:
  QPointer<QWidget> m_parent;
};
