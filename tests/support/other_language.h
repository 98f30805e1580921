#pragma once

#include <QCoreApplication>
#include <QTranslator>

// Takes out the catalogues InstallTranslations put in (the application owns them): back to the
// German source texts.
inline void RemoveInstalledTranslations() {
  for (QTranslator *translator :
       QCoreApplication::instance()->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

// Stands in for another language while it lives: every text the program passes through Qt's
// translation comes back marked ("‹Zeit›"), so a test sees which texts follow the language and
// that files and peers still get the German ones.
class OtherLanguage {
public:
  OtherLanguage() { QCoreApplication::installTranslator(&m_marking); }
  ~OtherLanguage() { QCoreApplication::removeTranslator(&m_marking); }
  OtherLanguage(const OtherLanguage &) = delete;
  OtherLanguage &operator=(const OtherLanguage &) = delete;

  static QString marked(const QString &german) { return QStringLiteral("‹%1›").arg(german); }

private:
  class Marking : public QTranslator {
  public:
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *source, const char *, int) const override {
      return source && *source ? marked(QString::fromUtf8(source)) : QString();
    }
  };
  Marking m_marking;
};
