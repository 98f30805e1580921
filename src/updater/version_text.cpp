#include "updater/version_text.h"

namespace {
// Unsigned arithmetic kept to 16 bits at each step: a long part wraps around as it always did,
// without the signed overflow 16-bit operands would bring after promotion to int.
quint16 partValue(QStringView part) {
  unsigned value = 0;
  unsigned place = 1;
  for (qsizetype i = part.size() - 1; i >= 0; --i) {
    value = (value + (unsigned(part[i].unicode()) - 48u) * place) & 0xFFFFu;
    place = (place * 10u) & 0xFFFFu;
  }
  return quint16(value);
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
