/*
 * Searches the table name by name and turns the first match into a pixmap.
 */
#include "app/ui/built_in_picture.h"

#include <QImage>

QPixmap BuiltInPicture(const QString &name) {
  for (int i = 0; i < BuiltInPictureCount; ++i) {
    const BuiltInPictureEntry &entry = BuiltInPictures[i];
    if (name == QLatin1String(entry.name)) {
      // The image borrows the table's pixels; 24 pixels make a row of 96 bytes.
      const QImage image(reinterpret_cast<const uchar *>(entry.pixels), entry.width, entry.height,
                         entry.width * 4, QImage::Format_ARGB32);
      return QPixmap::fromImage(image);
    }
  }
  return {};
}
