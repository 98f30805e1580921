/*
 * Answers the calls a flash session makes to its libraries without any hardware. The C-style
 * functions take their return values and output data from the one FlashScript behind Script(), and
 * most of them also journal the call there. FakeFlashLibrary gives them out by name through
 * functions(), but only after a successful load. Because the script is shared by the whole
 * process, answers must be set before the calls and stay in force until reset() is called.
 */
#include "fake_flash_library.h"

#include <algorithm>
#include <cstring>

// Built on first use and never replaced. The C functions have no object parameter, so this is how
// they reach the answers; reset() assigns in place, which keeps references taken earlier valid.
FlashScript &Script() {
  static FlashScript script;
  return script;
}

// Compares whole entries, so arguments are part of the match: after "SetCom:COM1:9600" is
// journaled, count("SetCom") is still 0.
int FlashScript::count(const std::string &name) const {
  return int(std::count(calls.begin(), calls.end(), name));
}

namespace {

void note(const char *name) { Script().calls.emplace_back(name); }

// Takes one scripted value per call and does not repeat the last one: a queue of {2, 3} with
// fallback 0 yields 2, 3, 0, 0. Callers name T explicitly, since an int literal beside a uint8_t
// queue would make its deduction ambiguous.
template <typename T> T next(std::deque<T> &queue, T fallback) {
  if (queue.empty())
    return fallback;
  T value = queue.front();
  queue.pop_front();
  return value;
}

// Cuts the value to fit and always terminates it: "ST10F269" with size 5 becomes "ST10". The size
// must be at least 1, because size - 1 is unsigned and would wrap at 0.
void text(char *buffer, std::size_t size, const std::string &value) {
  const std::size_t n = std::min(value.size(), size - 1);
  std::memcpy(buffer, value.data(), n);
  buffer[n] = 0;
}

extern "C" {
uint8_t DmLogin(const char *ini, uint8_t *, uint8_t *) {
  note("DmLogin");
  // The ini text gets an entry of its own, so count("DmLogin") still finds the plain name. One
  // login therefore adds two entries.
  Script().calls.emplace_back(std::string("ini:") + ini);
  return Script().loginResult;
}
uint8_t DmGetCurrentThreadStatus() {
  note("DmGetCurrentThreadStatus");
  // Each poll uses up one status, so a test scripts a running thread by queueing as many values as
  // it wants polls.
  return next<uint8_t>(Script().statuses, 0);
}
// Leaves no journal entry, so the number of progress polls does not disturb comparisons of the
// call order.
uint8_t DmGetProgress() { return next<uint8_t>(Script().progresses, 50); }
uint8_t DmFindFlashLib(uint8_t *option, DmFlashIdentity *identity) {
  // The option byte is read, so it must point to a valid value. Anything but 0 is journaled under
  // the longer name; the identity is filled in either way.
  note(*option == 0 ? "DmFindFlashLib" : "DmFindFlashLib:option");
  *identity = Script().identity;
  return 0;
}
uint8_t DmSelectFlashLib(const DmLibrarySelection *selection) {
  note("DmSelectFlashLib");
  // Holds only the latest selection, stored even when selectResult reports a failure.
  Script().selected = *selection;
  return Script().selectResult;
}
uint8_t DmLoadFile(const char *, uint32_t, uint8_t *) {
  note("DmLoadFile");
  return Script().loadResult;
}
uint8_t DmGetHexFileInfo(uint32_t, DmHexFileInfo *info) {
  // Range is input here: the entry tells whether the caller supplied a buffer before asking. Only
  // the two counts are written back.
  note(info->Range != nullptr ? "DmGetHexFileInfo" : "DmGetHexFileInfo:noRange");
  info->ProgramSize = Script().programSize;
  info->NeededSectors = Script().neededSectors;
  return 0;
}
uint8_t DmEraseSectors(const DmSectorRange *range, DmEraseSectors *, uint8_t *) {
  note("DmEraseSectors");
  // One range is copied per call, so the vector shows the order of erasing, including calls
  // answered with an error.
  Script().eraseRanges.push_back(*range);
  return Script().eraseResult;
}
uint8_t DmProgFlash(uint32_t, uint8_t *) {
  note("DmProgFlash");
  return Script().progResult;
}
uint8_t DmStopCurrentThread() {
  note("DmStopCurrentThread");
  return 0;
}
uint8_t DmExitFlashTools(uint8_t *) {
  note("DmExitFlashTools");
  return 0;
}

int32_t SetCom(const char *port, int32_t baud) {
  Script().calls.push_back("SetCom:" + std::string(port) + ":" + std::to_string(baud));
  return Script().setComResult;
}
int32_t InitMonitor(char *description) {
  note("InitMonitor");
  // Filled in regardless of initResult. The caller's buffer must hold St10DescriptionSize bytes.
  text(description, St10DescriptionSize, "ST10F269");
  return Script().initResult;
}
int32_t SetComSpeed(const char *port, int32_t baud) {
  Script().calls.push_back("SetComSpeed:" + std::string(port) + ":" + std::to_string(baud));
  return Script().speedResult;
}
int32_t GetNbBlock() { return Script().blocks; }
// Builds the name from the index alone, so block 3 is "Block3"; the index is not checked against
// the scripted block count.
int32_t GetBlockDescription(int32_t block, char *description) {
  text(description, St10DescriptionSize, "Block" + std::to_string(block));
  return 1;
}
int32_t LoadFile(const char *, uint32_t *size) {
  note("LoadFile");
  *size = Script().fileSize;
  return Script().loadFileResult;
}
int32_t AutoROMS1(uint8_t *mapped) {
  *mapped = Script().romsMapped;
  return Script().romsResult;
}
int32_t BlankCheck() {
  note("BlankCheck");
  return Script().blankResult;
}
// Gives the same answer for whatever argument is passed.
int32_t BlockNbToErase(int32_t) { return Script().toEraseResult; }
int32_t GetBlockMaskDescription(int32_t mask, char *description, const char *word) {
  // Joins the caller's word and the mask in decimal, so a test can see both in the result: mask 4
  // with "Block" gives "Block:4".
  text(description, St10DescriptionSize, std::string(word) + ":" + std::to_string(mask));
  return 1;
}
int32_t EraseFlash(uint32_t mask) {
  note("EraseFlash");
  // Masks are kept as numbers beside the journal, which holds only the bare name and so stays
  // countable.
  Script().eraseMasks.push_back(mask);
  return Script().eraseFlashResult;
}
int32_t ProgramFlash() {
  note("ProgramFlash");
  return Script().programResult;
}
int32_t CloseCom() {
  note("CloseCom");
  return Script().closeResult;
}
int32_t GetError(char *buffer) {
  // Written even when there is no error, so the caller gets an empty string and not stale bytes.
  // The return value is 1 only for a non-empty text.
  text(buffer, St10ErrorSize, Script().error);
  return Script().error.empty() ? 0 : 1;
}

uint8_t Target_SetComIntType(uint8_t) {
  note("Target_SetComIntType");
  return 0;
}
uint8_t SetCOMSettings(int32_t port, int32_t baud, int32_t bits, int32_t parity, double stop) {
  note("SetCOMSettings");
  // std::to_string prints a double with six decimals, so port 1, 9600 baud, 8 bits, parity 0 and
  // stop 1 are stored as "1,9600,8,0,1.000000".
  Script().comSettings.push_back(std::to_string(port) + "," + std::to_string(baud) + "," +
                                 std::to_string(bits) + "," + std::to_string(parity) + "," +
                                 std::to_string(stop));
  return 0;
}
uint8_t STBL_SetFlowControl(int32_t) {
  note("STBL_SetFlowControl");
  return 0;
}
uint8_t COM_Open() {
  note("COM_Open");
  return Script().comOpenResult;
}
uint8_t SetTimeOut(uint32_t ms) {
  Script().calls.push_back("SetTimeOut:" + std::to_string(ms));
  return 0;
}
uint8_t COM_is_Open() {
  note("COM_is_Open");
  return Script().comIsOpenResult;
}
uint8_t COM_Close() {
  note("COM_Close");
  return 0;
}
uint8_t STBL_SetEcho(int32_t) {
  note("STBL_SetEcho");
  return 0;
}
uint8_t STBL_ERASE(uint16_t count, const uint16_t *list) {
  // Records the count and whether a list was passed, not its contents; a null list is accepted. A
  // count of 2 with a list gives "STBL_ERASE:2:list".
  Script().calls.push_back("STBL_ERASE:" + std::to_string(count) + (list ? ":list" : ":null"));
  return Script().stblEraseResult;
}
}

// Maps each exported name to its function. The cast to void * drops the signature, so a caller
// must cast back to exactly the declared type. A new function can be resolved only once it has an
// entry here.
const std::map<std::string, void *> &functions() {
  static const std::map<std::string, void *> table = {
      {"DmLogin", reinterpret_cast<void *>(&DmLogin)},
      {"DmGetCurrentThreadStatus", reinterpret_cast<void *>(&DmGetCurrentThreadStatus)},
      {"DmGetProgress", reinterpret_cast<void *>(&DmGetProgress)},
      {"DmFindFlashLib", reinterpret_cast<void *>(&DmFindFlashLib)},
      {"DmSelectFlashLib", reinterpret_cast<void *>(&DmSelectFlashLib)},
      {"DmLoadFile", reinterpret_cast<void *>(&DmLoadFile)},
      {"DmGetHexFileInfo", reinterpret_cast<void *>(&DmGetHexFileInfo)},
      {"DmEraseSectors", reinterpret_cast<void *>(&DmEraseSectors)},
      {"DmProgFlash", reinterpret_cast<void *>(&DmProgFlash)},
      {"DmStopCurrentThread", reinterpret_cast<void *>(&DmStopCurrentThread)},
      {"DmExitFlashTools", reinterpret_cast<void *>(&DmExitFlashTools)},
      {"SetCom", reinterpret_cast<void *>(&SetCom)},
      {"InitMonitor", reinterpret_cast<void *>(&InitMonitor)},
      {"SetComSpeed", reinterpret_cast<void *>(&SetComSpeed)},
      {"GetNbBlock", reinterpret_cast<void *>(&GetNbBlock)},
      {"GetBlockDescription", reinterpret_cast<void *>(&GetBlockDescription)},
      {"LoadFile", reinterpret_cast<void *>(&LoadFile)},
      {"AutoROMS1", reinterpret_cast<void *>(&AutoROMS1)},
      {"BlankCheck", reinterpret_cast<void *>(&BlankCheck)},
      {"BlockNbToErase", reinterpret_cast<void *>(&BlockNbToErase)},
      {"GetBlockMaskDescription", reinterpret_cast<void *>(&GetBlockMaskDescription)},
      {"EraseFlash", reinterpret_cast<void *>(&EraseFlash)},
      {"ProgramFlash", reinterpret_cast<void *>(&ProgramFlash)},
      {"CloseCom", reinterpret_cast<void *>(&CloseCom)},
      {"GetError", reinterpret_cast<void *>(&GetError)},
      {"Target_SetComIntType", reinterpret_cast<void *>(&Target_SetComIntType)},
      {"SetCOMSettings", reinterpret_cast<void *>(&SetCOMSettings)},
      {"STBL_SetFlowControl", reinterpret_cast<void *>(&STBL_SetFlowControl)},
      {"COM_Open", reinterpret_cast<void *>(&COM_Open)},
      {"SetTimeOut", reinterpret_cast<void *>(&SetTimeOut)},
      {"COM_is_Open", reinterpret_cast<void *>(&COM_is_Open)},
      {"COM_Close", reinterpret_cast<void *>(&COM_Close)},
      {"STBL_SetEcho", reinterpret_cast<void *>(&STBL_SetEcho)},
      {"STBL_ERASE", reinterpret_cast<void *>(&STBL_ERASE)},
  };
  return table;
}

} // namespace

bool FakeFlashLibrary::load(const QString &fileName) {
  // Noted before the availability check, so failed attempts are listed too. A failure leaves the
  // name of an earlier load in place.
  loads.append(fileName);
  if (!available)
    return false;
  m_name = fileName;
  return true;
}

void FakeFlashLibrary::unload() {
  // Only an unload that ends a loaded state is counted; repeating it changes nothing.
  if (!m_name.isEmpty())
    ++unloads;
  m_name.clear();
}

void *FakeFlashLibrary::symbol(const char *name) const {
  // Not loaded, withheld and unknown names all give null, so a test can simulate a library that
  // loads but lacks one function.
  if (m_name.isEmpty() || std::find(withhold.begin(), withhold.end(), name) != withhold.end())
    return nullptr;
  const auto it = functions().find(name);
  return it == functions().end() ? nullptr : it->second;
}
