#pragma once

#include <QString>

// What a save dialog does with a name typed without extension.
enum class TypedName {
  AddFilterSuffix, // it gets the extension of the first filter
  AsTyped,         // it stays as typed: the caller reads the format from the name
};

// Open and save file dialogs; tests script the chosen path (empty: cancelled).
class FileChooser {
public:
  virtual ~FileChooser() = default;
  virtual QString openFile(const QString &caption, const QString &directory, const QString &filter) = 0;
  virtual QString saveFile(const QString &caption, const QString &directory, const QString &filter,
                           const QString &suggestedName = {},
                           TypedName typedName = TypedName::AddFilterSuffix) = 0;
};

// File dialog filters are written by the callers in the classic "Text|*.ext|Text|*.ext" form or
// in Qt's "Text (*.ext);;..." form; this gives Qt's form.
QString QtFileFilter(const QString &filter);
// The suffix of the first pattern of a Qt filter ("dat" for "Befehle (*.dat)"), or empty.
QString DefaultSuffix(const QString &qtFilter);
