#pragma once

// The C interfaces of the three flash loader libraries (libPHYDm.so for C167/ST10R167,
// libst10flasher.so for ST10F269, libstbllib.so for the STM32 system boot loader) as this
// program calls them. Our own libraries in platform/ implement exactly this.

#include <cstdint>

// Every flash library of ours also offers this: the device path behind serial port
// number 1..4 ("COM1".."COM4"); 1 when taken. Vendor libraries lack it.
inline constexpr const char *TavrinSetSerialDeviceName = "TavrinSetSerialDevice";
// A short text naming the library and its version ("simuliert" where the chip is simulated).
inline constexpr const char *TavrinFlashLibraryTextName = "TavrinFlashLibraryText";
// Non-zero when the library only simulates the chip: nothing it reports reached a board.
inline constexpr const char *TavrinFlashSimulatedName = "TavrinFlashSimulated";
extern "C" {
using TavrinSetSerialDeviceFn = int32_t (*)(int32_t number, const char *device);
using TavrinFlashLibraryTextFn = const char *(*)();
using TavrinFlashSimulatedFn = int32_t (*)();
}

// ---------------------------------------------------------------------------------------------
// libPHYDm.so (C167CS, ST10R167). Jobs run on the library's own thread; the caller polls.

inline constexpr uint8_t DmJobDone = 0x00;
inline constexpr uint8_t DmJobRunning = 0xC0;
// Codes of failed jobs and refused starts.
inline constexpr uint8_t DmErrBusy = 0x10;        // a job is running already
inline constexpr uint8_t DmErrNotConnected = 0x11; // no login yet
inline constexpr uint8_t DmErrIniFile = 0x12;      // C167CS.ini missing or unreadable
inline constexpr uint8_t DmErrPort = 0x20;         // the serial port cannot be opened
inline constexpr uint8_t DmErrNoAnswer = 0x21;     // the boot loader does not answer
inline constexpr uint8_t DmErrFile = 0x28;         // the firmware file cannot be read
inline constexpr uint8_t DmErrHexFormat = 0x29;    // the firmware file is no valid Intel hex
inline constexpr uint8_t DmErrNoFile = 0x2A;       // no file loaded
inline constexpr uint8_t DmErrRange = 0x2B;        // an address outside the chip
inline constexpr uint8_t DmErrNoFlashLib = 0x2C;   // no flash library selected
inline constexpr uint8_t DmErrErase = 0x30;        // a sector stays non-blank
inline constexpr uint8_t DmErrProgram = 0x31;      // programming failed (cells not blank)
inline constexpr uint8_t DmErrUnknownLib = 0x32;   // no flash library with that number

#pragma pack(push, 4)
struct DmFlashIdentity {
  uint16_t FlashLibID;
  uint16_t ManufacturerID;
  uint16_t DeviceID;
  uint16_t AdditionalID;
};
struct DmLibrarySelection {
  uint16_t FlashLibID;
  uint16_t AdditionalID;
};
struct DmSectorRange {
  uint32_t FirstAddress; // byte address
  uint32_t LastAddress;  // byte address, inclusive
  uint32_t SectorSize;   // in 16-bit words
};
struct DmHexFileInfo {
  uint32_t ProgramSize;   // bytes
  uint32_t NeededSectors;
  DmSectorRange *Range;   // set by the caller before the call
};
struct DmEraseSectorEntry {
  uint32_t FirstAddress;
  uint32_t LastAddress;
};
struct DmEraseSectors {
  uint16_t Count;
  DmEraseSectorEntry Entries[16];
};
#pragma pack(pop)

inline constexpr int DmSessionBlockSize = 20;
inline constexpr int DmLoginBlockSize = 8;
inline constexpr int DmExitBlockSize = 8;

extern "C" {
using DmLoginFn = uint8_t (*)(const char *iniPath, uint8_t *loginBlock, uint8_t *sessionBlock);
using DmGetCurrentThreadStatusFn = uint8_t (*)();
using DmGetProgressFn = uint8_t (*)();
using DmFindFlashLibFn = uint8_t (*)(uint8_t *searchOption, DmFlashIdentity *identity);
using DmSelectFlashLibFn = uint8_t (*)(const DmLibrarySelection *selection);
using DmLoadFileFn = uint8_t (*)(const char *path, uint32_t reserved, uint8_t *sessionBlock);
using DmGetHexFileInfoFn = uint8_t (*)(uint32_t reserved, DmHexFileInfo *info);
using DmEraseSectorsFn = uint8_t (*)(const DmSectorRange *range, DmEraseSectors *erase, uint8_t *sessionBlock);
using DmProgFlashFn = uint8_t (*)(uint32_t reserved, uint8_t *sessionBlock);
using DmStopCurrentThreadFn = uint8_t (*)();
using DmExitFlashToolsFn = uint8_t (*)(uint8_t *exitBlock);
// Bound, never called by the program.
using DmEraseChipFn = uint8_t (*)(uint8_t *sessionBlock);
using DmSaveFileFn = uint8_t (*)(const char *path, uint32_t reserved, uint8_t *sessionBlock);
using DmReadFlashFn = uint8_t (*)(uint32_t address, uint8_t *buffer, uint32_t length);
using DmSendPasswordFn = uint8_t (*)(const char *password);
using DmGetSectorStatusFn = uint8_t (*)(uint32_t sector, uint8_t *blank);
using DmGetSectorInfosFn = uint8_t (*)(uint32_t *count, uint32_t *sectorSize);
using DmGetGeneralInfosFn = uint8_t (*)(char *text, uint32_t size);
using DmGetProtectedAreasFn = uint8_t (*)(uint32_t *mask);
using DmFreeMemoryFn = uint8_t (*)();
using DmCheckOldFlashToolsFn = uint8_t (*)();
}

// ---------------------------------------------------------------------------------------------
// libst10flasher.so (ST10F269). Synchronous; non-zero is success unless said otherwise.

inline constexpr int St10DescriptionSize = 128;
inline constexpr int St10ErrorSize = 256;
inline constexpr int32_t St10BlankCheckFailed = 0xF0;

extern "C" {
using St10SetComFn = int32_t (*)(const char *port, int32_t baud);
using St10InitMonitorFn = int32_t (*)(char *description);
using St10SetComSpeedFn = int32_t (*)(const char *port, int32_t baud);
using St10GetNbBlockFn = int32_t (*)();
using St10GetBlockDescriptionFn = int32_t (*)(int32_t block, char *description);
using St10LoadFileFn = int32_t (*)(const char *path, uint32_t *size);
using St10AutoROMS1Fn = int32_t (*)(uint8_t *mapped);
using St10BlankCheckFn = int32_t (*)();
using St10BlockNbToEraseFn = int32_t (*)(int32_t reserved);
using St10GetBlockMaskDescriptionFn = int32_t (*)(int32_t mask, char *description, const char *word);
using St10EraseFlashFn = int32_t (*)(uint32_t mask);
using St10ProgramFlashFn = int32_t (*)();
using St10CloseComFn = int32_t (*)();
using St10GetErrorFn = int32_t (*)(char *text);
// Bound, never called by the program.
using St10ComIsKlineFn = int32_t (*)();
using St10CalibrateSpeedFn = int32_t (*)();
using St10IsAvailableBaudRateFn = int32_t (*)(int32_t baud);
using St10LoadExternalFlashMonitorFn = int32_t (*)(const char *path);
using St10EnablePortFn = int32_t (*)(int32_t port);
using St10DisablePortFn = int32_t (*)(int32_t port);
using St10VerifyFlashFn = int32_t (*)();
using St10SetROMS1Fn = int32_t (*)(uint8_t mapped);
using St10LockFlashFn = int32_t (*)(uint32_t mask);
using St10GetHexFileBlockFn = int32_t (*)(int32_t index, uint32_t *first, uint32_t *last);
using St10GetST10FlasherVersionFn = int32_t (*)(char *description);
using St10AdjustCpuFrequencyFn = int32_t (*)(int32_t megahertz);
using St10GetCpuFrequencyFn = int32_t (*)();
using St10IsMonitorAliveFn = int32_t (*)();
using St10DumpBlocksFn = int32_t (*)(uint32_t mask, const char *path);
using St10DumpRangeFn = int32_t (*)(uint32_t first, uint32_t last, const char *path);
using St10GetBlockRangeFn = int32_t (*)(int32_t block, uint32_t *first, uint32_t *last);
}

// ---------------------------------------------------------------------------------------------
// libstbllib.so (STM32 system boot loader, ST AN3155). Synchronous.

// Results of the STBL_ and Target_ calls.
inline constexpr uint8_t StblOk = 0;
inline constexpr uint8_t StblNotOpen = 1;     // the port is not open
inline constexpr uint8_t StblNoResponse = 2;  // no answer within the time-out
inline constexpr uint8_t StblNack = 3;        // the boot loader refused
inline constexpr uint8_t StblBadReply = 4;    // an answer that makes no sense
inline constexpr uint8_t StblBadArgument = 5; // an argument out of range
inline constexpr uint8_t StblNotSupported = 6; // the boot loader lacks the command
inline constexpr uint8_t StblHungUp = 7;       // the line hung up (a USB adapter pulled out)
// Results of COM_Open.
inline constexpr uint8_t ComOpened = 0;
inline constexpr uint8_t ComFailed = 1;
inline constexpr uint8_t ComAlreadyOpen = 2; // open already, on the port and settings asked for
inline constexpr uint8_t ComBusy = 3;        // another program holds the port
// STBL_ERASE's sector count that erases the whole flash.
inline constexpr uint16_t StblEraseAll = 0xFFFF;

extern "C" {
using StblTargetSetComIntTypeFn = uint8_t (*)(uint8_t type);
using StblSetCOMSettingsFn = uint8_t (*)(int32_t port, int32_t baud, int32_t dataBits, int32_t parity,
                                         double stopBits);
using StblSetFlowControlFn = uint8_t (*)(int32_t on);
using StblComOpenFn = uint8_t (*)();
using StblSetTimeOutFn = uint8_t (*)(uint32_t milliseconds);
using StblComIsOpenFn = uint8_t (*)();
using StblComCloseFn = uint8_t (*)();
using StblSetEchoFn = uint8_t (*)(int32_t on);
using StblEraseFn = uint8_t (*)(uint16_t count, const uint16_t *sectors);
// Bound, never called by the program.
using StblGetProgressFn = uint8_t (*)(uint8_t *percent);
using StblGetActivityTimeFn = uint8_t (*)(uint32_t *milliseconds);
using StblSetActivityTimeFn = uint8_t (*)(uint32_t milliseconds);
using StblTargetGetFlashSizeFn = uint8_t (*)(uint32_t *bytes);
using StblTargetGetMemoryAddressFn = uint8_t (*)(uint32_t *flashStart);
using StblTargetGetRDPOptionByteFn = uint8_t (*)(uint8_t *rdp);
using StblTargetGetWRPOptionBytesFn = uint8_t (*)(uint8_t *wrp /* 4 bytes */);
using StblSendRqFn = uint8_t (*)(const uint8_t *request, uint32_t length, uint8_t *reply, uint32_t replyLength);
using StblSetSpeedFn = uint8_t (*)(int32_t baud);
using StblInitBlFn = uint8_t (*)();
using StblGetFn = uint8_t (*)(uint8_t *version, uint8_t *commands /* 16 bytes */, uint8_t *count);
using StblGetVerRopsFn = uint8_t (*)(uint8_t *version, uint8_t *option1, uint8_t *option2);
using StblGetIdFn = uint8_t (*)(uint8_t *length, uint8_t *id /* 16 bytes */);
using StblReadFn = uint8_t (*)(uint32_t address, uint8_t length, uint8_t *data);
using StblGoFn = uint8_t (*)(uint32_t address);
using StblWriteFn = uint8_t (*)(uint32_t address, uint8_t length, const uint8_t *data);
using StblWriteProtectFn = uint8_t (*)(uint8_t count, const uint8_t *sectors);
using StblSimpleCommandFn = uint8_t (*)(); // the unprotect and readout-protect commands
using StblUploadFn = uint8_t (*)(uint32_t address, uint8_t *data, uint32_t length);
using StblVerifyFn = uint8_t (*)(uint32_t address, const uint8_t *data, uint32_t length);
using StblDnloadFn = uint8_t (*)(uint32_t address, const uint8_t *data, uint32_t length);
using StblSetPaketSizeFn = uint8_t (*)(uint8_t size);
using StblGetPaketSizeFn = uint8_t (*)(uint8_t *size);
using StblTargetGetOptionByteFn = uint8_t (*)(uint8_t *value);
using StblTargetSetOptionBytesFn = uint8_t (*)(const uint8_t *bytes /* 16 */);
using StblTargetGetOptionBytesFn = uint8_t (*)(uint8_t *bytes /* 16 */);
using StblSetLineFn = uint8_t (*)(int32_t on);
using StblGetLineFn = uint8_t (*)(int32_t *on);
}
