#pragma once

#include "app/session.h"
#include "bus/bus_pump.h"
#include "session_fixture.h"
#include "test_adapter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QWidget>
#include <QtTest>

// Test families for the four adapter slots; the fixture keeps pointers to them.
struct ScriptedFamilies {
  QStringList calls;
  std::array<TestAdapter *, AdapterFamilyCount> adapters{};
  AdapterFamilies make() {
    AdapterFamilies families;
    const char *names[] = {"ixxat2", "ixxat3", "peak", "lawicel"};
    for (int i = 0; i < AdapterFamilyCount; ++i) {
      auto adapter = std::make_unique<TestAdapter>(QString::fromLatin1(names[i]), &calls);
      adapters[size_t(i)] = adapter.get();
      families[size_t(i)] = std::move(adapter);
    }
    return families;
  }
  TestAdapter &lawicel() { return *adapters[size_t(AdapterFamily::Lawicel)]; }
  TestAdapter &peak() { return *adapters[size_t(AdapterFamily::Peak)]; }
};

template <typename T> T *named(QObject *root, const char *name) {
  T *widget = root->findChild<T *>(QString::fromLatin1(name));
  if (!widget)
    qFatal("no widget named %s", name);
  return widget;
}

// Chooses an entry as a technician does: open the list, pick the entry, press Enter.
inline void choose(QComboBox *box, const QString &text) {
  const int target = box->findText(text);
  QVERIFY2(target >= 0, qPrintable(text));
  QVERIFY2(box->isEnabled(), qPrintable(box->objectName()));
  box->showPopup();
  QAbstractItemView *view = box->view();
  view->setCurrentIndex(box->model()->index(target, 0));
  QTest::keyClick(view, Qt::Key_Return);
  QCOMPARE(box->currentIndex(), target);
}

// Replaces a field's text by typing and leaves it with Tab, as the keyboard does.
template <typename Field> void retype(Field *field, const QString &text) {
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, text);
  QTest::keyClick(field, Qt::Key_Tab);
}
