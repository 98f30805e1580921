/*
 * Pairs a process-wide script of answers with a FlashLibrary whose lifetime is that of one object.
 * A test sets the answers, lets the session call through symbol(), then reads the journal and the
 * recorded arguments. Creating a new library does not clear the script; reset() does.
 */
#pragma once

#include "flash/flash_library.h"
#include "flash_abi.h"

#include <QStringList>
#include <deque>
#include <map>
#include <string>
#include <vector>

// A flash library of scripted functions: what each entry point answers, and a journal of
// the calls with their arguments.
struct FlashScript {
  std::vector<std::string> calls;
  // libPHYDm
  uint8_t loginResult = 0;
  std::deque<uint8_t> statuses; // DmGetCurrentThreadStatus, 0 when empty
  // DmGetProgress, 50 when empty
  std::deque<uint8_t> progresses;
  DmFlashIdentity identity{1, 0x0001, 0x2222, 0x0000};
  uint8_t selectResult = 0;
  DmLibrarySelection selected{};
  uint8_t loadResult = 0;
  uint32_t programSize = 1234;
  uint32_t neededSectors = 1;
  std::vector<DmSectorRange> eraseRanges;
  uint8_t eraseResult = 0;
  uint8_t progResult = 0;
  // libst10flasher
  int32_t setComResult = 1;
  int32_t initResult = 1;
  int32_t speedResult = 1;
  int32_t blocks = 9;
  int32_t loadFileResult = 1;
  uint32_t fileSize = 4096;
  int32_t romsResult = 1;
  uint8_t romsMapped = 0;
  int32_t blankResult = 0x3;
  int32_t toEraseResult = 0x4;
  std::vector<uint32_t> eraseMasks;
  int32_t eraseFlashResult = 1;
  int32_t programResult = 1;
  int32_t closeResult = 1;
  // An empty text makes GetError return 0.
  std::string error = "Fehlertext";
  // libstbllib
  uint8_t comOpenResult = 0;
  // Independent of comOpenResult: opening the port does not change this answer.
  uint8_t comIsOpenResult = 0;
  uint8_t stblEraseResult = 0;
  std::vector<std::string> comSettings;

  // Restores the defaults and empties journals and queues while the object keeps its address.
  void reset() { *this = FlashScript(); }
  int count(const std::string &name) const;
};
FlashScript &Script();

class FakeFlashLibrary : public FlashLibrary {
public:
  // Every name passed to load, refused ones included.
  QStringList loads;
  int unloads = 0;
  bool available = true;
  std::vector<std::string> withhold; // entry points the library lacks

  bool load(const QString &fileName) override;
  void unload() override;
  // The name doubles as the loaded flag, so a load counts only with a non-empty file name.
  bool isLoaded() const override { return !m_name.isEmpty(); }
  void *symbol(const char *name) const override;
  QString fileName() const override { return m_name; }

private:
  QString m_name;
};
