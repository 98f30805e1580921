#pragma once

#include <QString>

// Opens a program, document or web address the way the desktop does (RunProgram).
// The desktop's answer is not examined.
class Shell {
public:
  virtual ~Shell() = default;
  virtual void open(const QString &target, const QString &parameters = {}, const QString &directory = {}) = 0;
};

// Opens a program, document or web address through the desktop; the answer is not examined.
void RunProgram(Shell &shell, const QString &file, const QString &parameters = {},
                const QString &directory = {});

// What the desktop shell is asked to open, decided before anything is started.
struct ShellTarget {
  enum class Kind { Nothing, WebAddress, Program, Document };
  Kind kind = Kind::Nothing;
  QString location; // the address, or the absolute path of the program or document
};
// A relative `file` is taken from `directory`. Only an executable regular file counts as a
// program; anything with a URL scheme (or starting with "www.") is a web address.
ShellTarget ResolveShellTarget(const QString &file, const QString &directory);
