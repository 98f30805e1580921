#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The platform libraries (CAN adapters, canlink, flash loaders, the Intel-hex reader) speak German
// and glue their texts from pieces ("CAN-Gerät " + name + " getrennt"). This is the one place
// that turns such a text into the program's language: the table holds every shape the libraries
// produce, with the pieces as placeholders; a text is matched against it, its pieces (which may
// be library texts themselves) are translated in turn and put into the translated shape.
// A text that matches no shape passes unchanged, so a library we do not know still shows its own.
class PlatformText {
  Q_DECLARE_TR_FUNCTIONS(PlatformText)

public:
  // `text` as the program shows it. Without an English catalogue the result is `text` itself.
  static QString translate(const QString &text);
  // The German shapes of the table (for the test that keeps it in step with the libraries).
  static QStringList shapes();
};
