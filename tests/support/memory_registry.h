#pragma once

#include "app/registry.h"

#include <QMap>

// The registry store in memory, for tests; `readOnly` makes every write fail.
class MemoryRegistry : public Registry {
public:
  QMap<QString, QMap<QString, QString>> keys; // lower-case key path -> lower-case name -> value
  bool readOnly = false;

  bool keyExists(const QString &key) const override { return keys.contains(norm(key)); }
  QString value(const QString &key, const QString &name) const override {
    return keys.value(norm(key)).value(name.toLower());
  }
  bool setValue(const QString &key, const QString &name, const QString &value) override {
    if (readOnly)
      return false;
    keys[norm(key)][name.toLower()] = value;
    return true;
  }

private:
  static QString norm(QString key) {
    while (key.endsWith(u'\\'))
      key.chop(1);
    return key.toLower();
  }
};
