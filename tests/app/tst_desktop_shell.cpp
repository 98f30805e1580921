/*
 * Checks how DesktopShell starts a program by letting a small shell script write down the
 * arguments it received.
 */
#include "app/ui/desktop_shell.h"

#include <QtTest>

class TestDesktopShell : public QObject {
  Q_OBJECT
private slots:
  // Parameters reach a program as its arguments, in its working directory; nothing in them is
  // run by a command interpreter.
  void programGetsParametersAsArguments() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString script = dir.filePath("werkzeug");
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The list is written under another name and then moved, so args.txt is complete as soon as
    // the wait below sees it.
    file.write("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$PWD/args.tmp\"\n"
               "mv \"$PWD/args.tmp\" \"$PWD/args.txt\"\n");
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner);

    DesktopShell shell;
    // The double quotes join two words into one argument; the semicolon, backslash and "$(" stay
    // plain text. A shell would have run the substitution and created injected2.
    shell.open("werkzeug", "\"Tavrin Daten\" x;touch\\ injected $(touch injected2)", dir.path());
    const QString argsFile = dir.filePath("args.txt");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(argsFile), 10000);
    QFile args(argsFile);
    QVERIFY(args.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts),
             (QStringList{"Tavrin Daten", "x;touch\\", "injected", "$(touch", "injected2)"}));
    QVERIFY(!QFile::exists(dir.filePath("injected")));
    QVERIFY(!QFile::exists(dir.filePath("injected2")));
  }
};

QTEST_MAIN(TestDesktopShell)
#include "tst_desktop_shell.moc"
