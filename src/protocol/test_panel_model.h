#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

// What the sub-panel of a scoreboard shows after a switch reply.
struct TableauStatus {
  QString Drucker = QCoreApplication::translate("TestPanelModel", "Drucker");
  QString Schloss1 = QCoreApplication::translate("TestPanelModel", "Schloss1");
  QString Schloss2 = QCoreApplication::translate("TestPanelModel", "Schloss2");
  QString Schloss3 = QCoreApplication::translate("TestPanelModel", "Schloss3");
  QString Opto1 = QCoreApplication::translate("TestPanelModel", "Optoausgang 1");
  QString Mannschaftsanz = QCoreApplication::translate("TestPanelModel", "Mannschaftsanzeige");
  QString Namenanz = QCoreApplication::translate("TestPanelModel", "Namenanzeige");
  bool SaPShown = true; // LTableauSaP "Satzpunkte in der Namenanzeige"
  bool NoZero = false;
  bool Autostop = false;
  bool Uebertr = false;
  bool Wurffehler = false;
  bool operator==(const TableauStatus &) const = default;
};

// What the sub-panel of a machine shows after a machine status or switch reply.
struct MachineStatus {
  QString Stellzeit = QCoreApplication::translate("TestPanelModel", "Stellzeit");
  QString Stopfunktion = QCoreApplication::translate("TestPanelModel", "Stopfunktion");
  QString Auslauf = QCoreApplication::translate("TestPanelModel", "Auslauf");
  QString Anlauf = QCoreApplication::translate("TestPanelModel", "Anlauf");
  QString Schloss1 = QCoreApplication::translate("TestPanelModel", "Schloss1");
  QString Schloss2 = QCoreApplication::translate("TestPanelModel", "Schloss2");
  QString Schloss3 = QCoreApplication::translate("TestPanelModel", "Schloss3");
  QString Optoausg = QCoreApplication::translate("TestPanelModel", "Optoausgang 1");
  bool NoZero = false;
  bool Bande = false;
  bool Durchl = false;
  bool Rundl = false;
  bool Timerab = false;
  bool operator==(const MachineStatus &) const = default;
};

// What the sub-panel of a competition controller shows after a switch reply.
struct CompetitionStatus {
  QString Can = QCoreApplication::translate("TestPanelModel", "Can");
  QString Schloss1 = QCoreApplication::translate("TestPanelModel", "Schloss1");
  QString Schloss2 = QCoreApplication::translate("TestPanelModel", "Schloss2");
  QString Opto1 = QCoreApplication::translate("TestPanelModel", "Optoausgang 1");
  QString Drucker = QCoreApplication::translate("TestPanelModel", "Drucker");
  QString Mannschaftsanz = QCoreApplication::translate("TestPanelModel", "Mannschaftsanzeige");
  QString Namenanz = QCoreApplication::translate("TestPanelModel", "Namenanzeige");
  QString SaP = QCoreApplication::translate("TestPanelModel", "Satzpunkte in der Namenanzeige");
  bool Autostop = false;
  bool Uebertr = false;
  bool Durchl = false;
  bool Wurffehler = false;
  bool operator==(const CompetitionStatus &) const = default;
};

// The test panel's state without widgets: the log MemoTest, the 16 switch indicators, which
// status sub-panels are shown and what they show. The test decoder and the menu write here;
// PanelTest only mirrors it.
//
// A busy controller can report hundreds of events per receive tick: between beginUpdate() and
// endUpdate() the signals are held back and sent once.
class TestPanelModel : public QObject {
  Q_OBJECT
public:
  // The log keeps at most this many characters (line breaks included); the oldest lines go.
  static constexpr int MemoLimit = 1000;
  static constexpr int SwitchCount = 16;

  explicit TestPanelModel(QObject *parent = nullptr);

  // --- MemoTest
  void appendLine(QString text);
  void clearMemo();
  int lineCount() const { return int(m_end - m_first); }
  const QString &line(int i) const { return m_ring[(m_first + uint64_t(i)) & RingMask]; } // 0: the oldest
  QStringList lines() const;
  QString memoText() const; // the lines joined by line breaks
  int memoLength() const { return m_length; }
  // Every line appended gets the next running number: the log holds the lines firstLineNumber()
  // up to endLineNumber() - 1. A view compares them with what it shows to add only what is new.
  uint64_t firstLineNumber() const { return m_first; }
  uint64_t endLineNumber() const { return m_end; }

  // --- switch indicators: n = 0..15 for switch 1..16
  // Sets the indicators from a text of "0"/"1", switch 1 first; a character other than "1"
  // shows the switch off, missing characters leave their switches off.
  void ShowSwitches(const QString &positions);
  // The same from a switch word: switch 1 shows bit 15, switch 16 bit 0.
  void showSwitchWord(uint16_t word);
  void setAllSwitchesOff();
  bool switchOn(int n) const { return n >= 0 && n < SwitchCount && m_switches[size_t(n)]; }
  const std::array<bool, SwitchCount> &switches() const { return m_switches; }

  // --- status sub-panels
  void showSubPanels(bool tableau, bool maschine, bool wettkst);
  bool tableauShown() const { return m_tableauShown; }
  bool maschineShown() const { return m_maschineShown; }
  bool wettkstShown() const { return m_wettkstShown; }

  const TableauStatus &tableau() const { return m_tableau; }
  const MachineStatus &machine() const { return m_machine; }
  const CompetitionStatus &competition() const { return m_competition; }
  void setTableau(TableauStatus status);
  void setMachine(MachineStatus status);
  void setCompetition(CompetitionStatus status);

  void beginUpdate();
  void endUpdate();

signals:
  void memoChanged();
  void switchesChanged();
  void subPanelsChanged();
  void statusChanged();

private:
  enum Change { Memo = 1, Switches = 2, SubPanels = 4, Status = 8 };
  void changed(int what);

  // The lines in a ring: a line costs at least its line break, so the log never holds more than
  // MemoLimit + 1 of them, and one more while the oldest is being dropped.
  static constexpr uint64_t RingSize = 1024;
  static constexpr uint64_t RingMask = RingSize - 1;
  static_assert(RingSize >= MemoLimit + 2 && (RingSize & RingMask) == 0);
  std::vector<QString> m_ring;
  uint64_t m_first = 0;
  uint64_t m_end = 0;
  int m_length = 0;
  std::array<bool, SwitchCount> m_switches{};
  bool m_tableauShown = false;
  bool m_maschineShown = false;
  bool m_wettkstShown = false;
  TableauStatus m_tableau;
  MachineStatus m_machine;
  CompetitionStatus m_competition;
  int m_updateDepth = 0;
  int m_pending = 0;
};
