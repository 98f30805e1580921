#include "include_layers.h"

#include <QtTest>

// Keeps the layers of the program as docs/architecture.md draws them: every quoted #include
// must be allowed by tests/architecture/layers.txt.
class TestIncludeLayers : public QObject {
  Q_OBJECT
private slots:
  void treeKeepsItsLayers() {
    const QStringList findings = CheckIncludeLayers(TAVRIN_SOURCE_ROOT, TABLE);
    QVERIFY2(findings.isEmpty(), qPrintable("\n" + findings.join('\n')));
  }

  // A small tree with an upward include and a name that leads nowhere: both are found.
  void crossingIsFound() {
    const QStringList findings = CheckIncludeLayers(CROSSING, TABLE);
    QCOMPARE(findings, QStringList({
                           "src/app/a.h:2: \"bus/b.h\" crosses from app into bus",
                           "src/app/a.h:3: \"app/missing.h\" names no single file of the tree",
                       }));
  }

private:
  static constexpr const char *TABLE = TAVRIN_SOURCE_ROOT "/tests/architecture/layers.txt";
  static constexpr const char *CROSSING = TAVRIN_SOURCE_ROOT "/tests/architecture/crossing";
};

QTEST_GUILESS_MAIN(TestIncludeLayers)
#include "tst_include_layers.moc"
