#pragma once

#include <QString>
#include <QtGlobal>

// A version text of up to three parts separated by "." ("1.2.5"): part 1 before the first ".",
// part 2 between the first and the second, part 3 everything after the second. Each part is read
// as a decimal number kept in 16 bits; a missing or empty part counts 0. As the installations'
// files have always been read, a character that is no digit still adds its code minus 48 at its
// place, so "1.2.a" is not rejected.
struct VersionText {
  quint16 part1 = 0;
  quint16 part2 = 0;
  quint16 part3 = 0;

  static VersionText parse(const QString &text);
  // Every part of this one at least as high as the same part of `other`, each compared alone.
  bool atLeast(const VersionText &other) const;
};

inline constexpr int MaxVersionLength = 20;
