#include "updater/version_text.h"

namespace {
quint16 partValue(QStringView part) {
  quint16 value = 0;
  quint16 place = 1;
  for (qsizetype i = part.size() - 1; i >= 0; --i) {
    value = quint16(value + quint16(part[i].unicode() - 48) * place);
    place = quint16(place * 10);
  }
  return value;
}
} // namespace

VersionText VersionText::parse(const QString &text) {
  const qsizetype first = text.indexOf(u'.');
  const qsizetype second = first < 0 ? -1 : text.indexOf(u'.', first + 1);
  VersionText v;
  const QStringView all(text);
  v.part1 = partValue(first < 0 ? all : all.left(first));
  if (first >= 0)
    v.part2 = partValue(second < 0 ? all.mid(first + 1) : all.mid(first + 1, second - first - 1));
  if (second >= 0)
    v.part3 = partValue(all.mid(second + 1));
  return v;
}

bool VersionText::atLeast(const VersionText &other) const {
  return part1 >= other.part1 && part2 >= other.part2 && part3 >= other.part3;
}
