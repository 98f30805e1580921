#pragma once

#include <QString>

// Open and save file dialogs; tests script the chosen path (empty: cancelled).
class FileChooser {
public:
  virtual ~FileChooser() = default;
  virtual QString openFile(const QString &caption, const QString &directory, const QString &filter) = 0;
  virtual QString saveFile(const QString &caption, const QString &directory, const QString &filter,
                           const QString &suggestedName = {}) = 0;
};
