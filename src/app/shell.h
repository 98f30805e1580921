#pragma once

#include <QString>

// Opens a program, document or web address the way the desktop does (RunProgram).
// The desktop's answer is not examined.
class Shell {
public:
  virtual ~Shell() = default;
  virtual void open(const QString &target, const QString &parameters = {}, const QString &directory = {}) = 0;
};
