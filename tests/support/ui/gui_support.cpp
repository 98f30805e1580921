// Helpers for GUI tests live beside this file; this one keeps the library non-empty.
#include <QWidget>

namespace tavrin_test {
QWidget *findNamed(QWidget *root, const char *objectName) {
  return root ? root->findChild<QWidget *>(QString::fromLatin1(objectName)) : nullptr;
}
} // namespace tavrin_test
