#pragma once

#include "bus/connection.h"
#include "protocol/device_data.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

// The fields of the device panel as the panel shows them. The reply decoder writes here,
// the programming reads from here, and the widgets of PanelDevice mirror it both ways, so
// what the technician sees is exactly what "Programmieren" sends. Lists hold the selected
// entry (-1: no selection); text fields their text.
class DevicePanelModel : public QObject {
  Q_OBJECT
public:
  // List texts, in this order.
  static QStringList timingTexts();       // CDevTiming1, CDevTiming2
  static QStringList seriell1Texts();     // CDevSeriell1: "19200 Baud" .. "1200 Baud"
  static QStringList rateTexts();         // the serial dialog's rate list "19200" .. "1200"
  static QStringList druckerTexts();      // the printer kinds as files name them
  static QStringList druckerShownTexts(); // CDevDrucker: the same in the program's language
  static QStringList helligkeitTexts();   // "1" .. "16"
  static QStringList bahnenTexts();       // "2" .. "16", even
  static QStringList volumeTexts();       // "1" .. "9"
  static constexpr int AnlageMaxLength = 30;

  explicit DevicePanelModel(DeviceData &data, QObject *parent = nullptr);

  DeviceData &data() { return m_data; }
  const DeviceData &data() const { return m_data; }

  // Dates are shown in the regional short format with a four-digit year.
  void setLocale(const QLocale &locale);
  QLocale locale() const { return m_locale; }
  QString dateFormat() const;
  QString formatDate(const QDate &date) const;
  QDate parseDate(const QString &text) const;

  QString zeit() const { return m_zeit; }
  QString datum() const { return m_datum; }
  QString cal() const { return m_cal; }
  QString anlage() const { return m_anlage; }
  int timing1() const { return m_timing1; }
  int timing2() const { return m_timing2; }
  int seriell1() const { return m_seriell1; }
  int drucker() const { return m_drucker; }
  int helligkeit() const { return m_helligkeit; }
  int bahnen() const { return m_bahnen; }
  QString startbahn() const { return m_startbahn; }
  int volume() const { return m_volume; }
  QString version() const { return m_version; }
  QString passwort() const { return m_passwort; }
  bool noDateShown() const { return m_noDate; }
  bool noTimeShown() const { return m_noTime; }

  // The text of a selected list entry, empty with no selection.
  QString helligkeitText() const;
  QString bahnenText() const;
  QString volumeText() const;

  // Field writes of the read and the decoder; they leave DeviceData alone.
  void setZeit(const QString &text);
  void setDatum(const QString &text);
  // The controller's clock and date as a read reported them at `readAt`. The clock runs on from
  // there (see carryClockForward) until the field is written or edited otherwise.
  void setZeitRead(const QString &text, const QDateTime &readAt);
  void setDatumRead(const QString &text);
  bool clockRunning() const { return m_zeitReadAt.isValid(); }
  // The controller's clock has run on since the read: the time field (and the date, past
  // midnight, while it is the one read) become the read values plus the time since, in the
  // field and in DeviceData. Nothing happens when the field does not run.
  void carryClockForward(const QDateTime &now);

  // What the panel is busy with ("Daten werden gelesen …"), or the last word on it.
  bool busy() const { return m_busy; }
  QString activityText() const { return m_activity; }
  void setActivity(bool busy, const QString &text);
  void setCal(const QString &text);
  void setAnlage(const QString &text);
  void setTiming1(int entry);
  void setTiming2(int entry);
  void setSeriell1(int entry);
  void setDrucker(int entry);
  void setHelligkeit(int entry);
  void setBahnen(int entry);
  void setStartbahn(const QString &text);
  void setVolume(int entry);
  void setVersion(const QString &text);
  void setNoDateShown(bool shown);
  void setNoTimeShown(bool shown);

  // Input of the technician: the field and its DeviceData field follow.
  void editZeit(const QString &text);
  void editDatum(const QString &text);
  void editCal(const QString &text);
  void editAnlage(const QString &text);
  void editTiming1(int entry);
  void editTiming2(int entry);
  void CDevSeriell1Change(int entry);
  void editDrucker(int entry);
  void editHelligkeit(int entry);
  void editBahnen(int entry);
  void editStartbahn(const QString &text);
  void editVolume(int entry);

  // What the panel shows of the connection: the caption LDevAnschluss, the number of lanes
  // only where the controller keeps it, the start lane for the competition unit and the
  // volume for every other kind.
  void setConnection(const Connection &connection);
  QString anschluss() const { return m_anschluss; }
  bool bahnenEnabled() const { return m_bahnenEnabled; }
  bool volumeFieldShown() const { return m_volumeFieldShown; }

  // The popups of EDevSeriell1 and EDevDrucker changed the lines in DeviceData.
  void notifyRecordChanged() { emit changed(); }

  // A short description of a serial line for the popup fields ("9600 Baud, 8, 1, keine").
  static QString lineSummary(const SerialParams &line);

  // Number in a field's text, or `fallback` if it is not a number.
  static int numberOr(const QString &text, int fallback);

signals:
  // Any field changed; the panel refreshes its widgets.
  void changed();

private:
  template <typename T> void assign(T &field, const T &value);
  static int checkedEntry(int entry, int count);

  DeviceData &m_data;
  QLocale m_locale;
  QString m_zeit = QStringLiteral("00:00:00");
  QDateTime m_zeitReadAt; // valid while the field shows the controller's running clock
  QTime m_zeitRead;
  QDate m_datumRead; // valid while the field shows the controller's date
  QString m_datum;
  bool m_busy = false;
  QString m_activity;
  QString m_cal;
  QString m_anlage;
  int m_timing1 = -1;
  int m_timing2 = -1;
  int m_seriell1 = -1;
  int m_drucker = -1;
  int m_helligkeit = -1;
  int m_bahnen = -1;
  QString m_startbahn;
  int m_volume = -1;
  QString m_version;
  QString m_passwort; // nothing the controllers send fills it
  bool m_noDate = false;
  bool m_noTime = false;
  QString m_anschluss;
  bool m_bahnenEnabled = true;
  bool m_volumeFieldShown = true;
};
