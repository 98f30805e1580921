#pragma once

#include <QPixmap>
#include <QString>

// The pictures built into the program (packaging/icons), by name: "toolbar/network-wired",
// "tavrin-64". The build turns the PNG files into pixels (picture_pack), so showing them decodes
// nothing: reading the PNGs at start-up, with Qt asking every image plugin about each file, cost
// more than building the rest of the main window. Null for a name the program does not have.
QPixmap BuiltInPicture(const QString &name);

// One picture of the table the build makes: ARGB, row by row.
struct BuiltInPictureEntry {
  const char *name;
  int width;
  int height;
  const quint32 *pixels;
};
extern const BuiltInPictureEntry BuiltInPictures[];
extern const int BuiltInPictureCount;
