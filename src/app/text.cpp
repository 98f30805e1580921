#include "app/text.h"

#include <QCoreApplication>

QString PadNumber(qint64 value, int width) {
  if (width <= 0)
    return {};
  // Negative values are not expected; their digits are shown without the sign.
  quint64 magnitude = value < 0 ? quint64(-(value + 1)) + 1 : quint64(value);
  // Built digit by digit: the logs format millions of time columns with this.
  QString text(width, u'0');
  for (int i = width - 1; i >= 0 && magnitude != 0; --i) {
    text[i] = QChar(u'0' + static_cast<char16_t>(magnitude % 10));
    magnitude /= 10;
  }
  return text;
}

QString YesNoText(bool flag) {
  return flag ? QCoreApplication::translate("Text", "Ja") : QCoreApplication::translate("Text", "Nein");
}

QStringList SplitText(QChar separator, const QString &text) {
  QStringList parts = text.split(separator, Qt::KeepEmptyParts);
  // The part after a trailing separator (or the whole of an empty text) is no part.
  if (!parts.isEmpty() && parts.last().isEmpty())
    parts.removeLast();
  return parts;
}
