#include "app/ui/built_in_picture.h"

#include <QImageReader>

QPixmap BuiltInPicture(const QString &resourcePath) {
  QImageReader reader(resourcePath, "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}
