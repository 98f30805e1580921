/*
 * Wraps one stream in an OLE compound file and fetches a stream by name out of such a file. The
 * writer uses one fixed layout of 512-byte sectors: header, stream, directory, FAT, then DIFAT, so
 * sector numbers follow from the sizes alone. The reader accepts more, namely 4096-byte sectors
 * and small streams kept in the mini stream. It collects the FAT sectors, builds the FAT, follows
 * the directory chain and then the stream's own chain, and gives nothing when a sector lies
 * outside the file.
 */
#include "monitor/compound_file.h"

#include <QtEndian>
#include <cstring>
#include <vector>

namespace {
// These top values are marks in the FAT, not sector numbers. NoStream has the same bits as
// FreeSect but is used for links between directory entries.
constexpr uint32_t FreeSect = 0xFFFFFFFF;
constexpr uint32_t EndOfChain = 0xFFFFFFFE;
constexpr uint32_t FatSect = 0xFFFFFFFD;
constexpr uint32_t DifSect = 0xFFFFFFFC;
constexpr uint32_t NoStream = 0xFFFFFFFF;
constexpr int SectorSize = 512;
constexpr int HeaderDifat = 109;
constexpr uint32_t MiniCutoff = 4096;
const unsigned char Signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

void put16(char *at, uint16_t v) { qToLittleEndian(v, at); }
void put32(char *at, uint32_t v) { qToLittleEndian(v, at); }
uint16_t get16(const char *at) { return qFromLittleEndian<uint16_t>(at); }
uint32_t get32(const char *at) { return qFromLittleEndian<uint32_t>(at); }

// Fills one 128-byte directory entry. The name is UTF-16, cut to 31 characters, and its stored
// length counts bytes with the closing zero: "Root Entry" gives (10 + 1) * 2 = 22. `child` is the
// number of a directory entry, `start` that of a sector.
void writeEntry(char *entry, const QString &name, uint8_t type, uint32_t child, uint32_t start,
                uint32_t size) {
  std::memset(entry, 0, 128);
  const int chars = int(qMin<qsizetype>(name.size(), 31));
  for (int i = 0; i < chars; ++i)
    put16(entry + 2 * i, name[i].unicode());
  put16(entry + 64, uint16_t((chars + 1) * 2));
  entry[66] = char(type);
  entry[67] = 1; // black
  put32(entry + 68, NoStream);
  put32(entry + 72, NoStream);
  put32(entry + 76, child);
  put32(entry + 116, start);
  put32(entry + 120, size);
}
} // namespace

QByteArray CompoundFileWithStream(const QString &name, const QByteArray &content) {
  // Streams below the mini-stream cutoff would go to the mini stream; padding keeps one layout.
  QByteArray stream = content;
  // The padded length is the one stored, so 100 bytes of content are read back as 4096 with zeros
  // at the end.
  if (stream.size() < qsizetype(MiniCutoff))
    stream.append(QByteArray(MiniCutoff - stream.size(), '\0'));
  const uint32_t streamSectors = uint32_t((stream.size() + SectorSize - 1) / SectorSize);
  const uint32_t dataSectors = streamSectors + 1; // and one directory sector
  uint32_t fatSectors = 1;
  uint32_t difatSectors = 0;
  // The FAT must also describe its own sectors and the DIFAT's, so the count grows until
  // everything fits. With 128 data sectors one FAT sector is too few (128 < 129) and two suffice
  // (256 >= 130).
  for (;;) {
    // The header lists 109 FAT sectors and each DIFAT sector 127 more: 110 FAT sectors need (1 +
    // 126) / 127 = 1.
    difatSectors = fatSectors > HeaderDifat ? (fatSectors - HeaderDifat + 126) / 127 : 0;
    if (uint64_t(fatSectors) * 128 >= uint64_t(dataSectors) + fatSectors + difatSectors)
      break;
    ++fatSectors;
  }
  // For a 4096-byte stream, sectors 0 to 7 hold the stream, 8 the directory and 9 the FAT, ten in
  // all. With the header the file has 11 * 512 = 5632 bytes.
  const uint32_t dirSector = streamSectors;
  const uint32_t firstFat = dataSectors;
  const uint32_t firstDifat = firstFat + fatSectors;
  const uint32_t totalSectors = firstDifat + difatSectors;

  QByteArray out(qsizetype(SectorSize) * (1 + totalSectors), '\0');
  char *header = out.data();
  std::memcpy(header, Signature, 8);
  put16(header + 24, 0x003E);
  put16(header + 26, 0x0003);
  put16(header + 28, 0xFFFE);
  // Sizes are stored as shifts: 1 << 9 is a 512-byte sector and 1 << 6 a 64-byte mini sector.
  put16(header + 30, 9);
  put16(header + 32, 6);
  put32(header + 44, fatSectors);
  put32(header + 48, dirSector);
  put32(header + 56, MiniCutoff);
  put32(header + 60, EndOfChain);
  put32(header + 68, difatSectors ? firstDifat : EndOfChain);
  put32(header + 72, difatSectors);
  for (int i = 0; i < HeaderDifat; ++i)
    put32(header + 76 + 4 * i, uint32_t(i) < fatSectors ? firstFat + uint32_t(i) : FreeSect);

  // Sector 0 begins after the header, at byte 512.
  auto sector = [&](uint32_t index) { return out.data() + SectorSize * (1 + qsizetype(index)); };
  std::memcpy(sector(0), stream.constData(), size_t(stream.size()));

  char *dir = sector(dirSector);
  // The root entry points to entry 1, the stream, as its child. It has no data of its own because
  // no mini stream is written.
  writeEntry(dir, QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
  writeEntry(dir + 128, name, 2, NoStream, 0, uint32_t(stream.size()));
  // The sector holds four entries. In the unused two the links must say NoStream, since a zero
  // would name entry 0.
  for (int i = 2; i < 4; ++i) {
    char *empty = dir + 128 * i;
    put32(empty + 68, NoStream);
    put32(empty + 72, NoStream);
    put32(empty + 76, NoStream);
  }

  std::vector<uint32_t> fat(size_t(fatSectors) * 128, FreeSect);
  // Each stream sector names its successor and the last one ends the chain.
  for (uint32_t i = 0; i < streamSectors; ++i)
    fat[i] = i + 1 < streamSectors ? i + 1 : EndOfChain;
  fat[dirSector] = EndOfChain;
  for (uint32_t i = 0; i < fatSectors; ++i)
    fat[firstFat + i] = FatSect;
  for (uint32_t i = 0; i < difatSectors; ++i)
    fat[firstDifat + i] = DifSect;
  for (uint32_t i = 0; i < fatSectors; ++i)
    for (int k = 0; k < 128; ++k)
      put32(sector(firstFat + i) + 4 * k, fat[size_t(i) * 128 + size_t(k)]);

  // FAT sectors beyond the header's 109 are listed in the DIFAT sectors, 127 each and a link.
  uint32_t listed = HeaderDifat;
  for (uint32_t d = 0; d < difatSectors; ++d) {
    char *difat = sector(firstDifat + d);
    // `listed` runs on across DIFAT sectors, so the first slot of the first one holds the 110th
    // FAT sector.
    for (int k = 0; k < 127; ++k, ++listed)
      put32(difat + 4 * k, listed < fatSectors ? firstFat + listed : FreeSect);
    put32(difat + 4 * 127, d + 1 < difatSectors ? firstDifat + d + 1 : EndOfChain);
  }
  return out;
}

namespace {
// Reads a chain of sectors through `fat`, refusing loops and sectors outside the file.
std::optional<QByteArray> readChain(const QByteArray &file, int sectorSize, const std::vector<uint32_t> &fat,
                                    uint32_t start, qint64 size, qint64 headerSize) {
  QByteArray out;
  uint32_t s = start;
  size_t steps = 0;
  // A negative size follows the chain to its end mark. Otherwise reading stops once enough sectors
  // are in: 5000 bytes take ten 512-byte sectors, cut from 5120 afterwards.
  while (s != EndOfChain && (size < 0 || out.size() < size)) {
    // A chain without repeats can't be longer than the FAT, so more steps mean a loop. Marks such
    // as FreeSect fail the first test.
    if (s >= fat.size() || ++steps > fat.size())
      return std::nullopt;
    const qint64 offset = headerSize + qint64(s) * sectorSize;
    if (offset + sectorSize > file.size())
      return std::nullopt;
    out.append(file.constData() + offset, sectorSize);
    s = fat[s];
  }
  if (size >= 0) {
    if (out.size() < size)
      return std::nullopt;
    out.truncate(size);
  }
  return out;
}
} // namespace

std::optional<QByteArray> CompoundFileStream(const QByteArray &file, const QString &name) {
  if (file.size() < 512 || std::memcmp(file.constData(), Signature, 8) != 0)
    return std::nullopt;
  const char *h = file.constData();
  const uint16_t shift = get16(h + 30);
  const uint16_t miniShift = get16(h + 32);
  if ((shift != 9 && shift != 12) || miniShift != 6)
    return std::nullopt;
  const int sectorSize = 1 << shift;
  const qint64 headerSize = sectorSize; // the header occupies the first sector
  const uint32_t fatCount = get32(h + 44);
  const uint32_t firstDir = get32(h + 48);
  const uint32_t cutoff = get32(h + 56);
  const uint32_t firstMiniFat = get32(h + 60);
  uint32_t difatSector = get32(h + 68);
  const qint64 maxSectors = (file.size() - headerSize) / sectorSize;
  if (fatCount > maxSectors + 1)
    return std::nullopt;

  std::vector<uint32_t> fatSectors;
  for (int i = 0; i < HeaderDifat && fatSectors.size() < fatCount; ++i)
    fatSectors.push_back(get32(h + 76 + 4 * i));
  // The last slot of a DIFAT sector links to the next, leaving 127 entries at 512 bytes or 1023 at
  // 4096.
  const int perDifat = sectorSize / 4 - 1;
  // The upper bound ends the loop at the reserved marks, and `guard` ends a chain of DIFAT sectors
  // that runs in a circle.
  for (qint64 guard = 0; fatSectors.size() < fatCount && difatSector < EndOfChain - 3; ++guard) {
    const qint64 offset = headerSize + qint64(difatSector) * sectorSize;
    if (guard > maxSectors || offset + sectorSize > file.size())
      return std::nullopt;
    for (int k = 0; k < perDifat && fatSectors.size() < fatCount; ++k)
      fatSectors.push_back(get32(file.constData() + offset + 4 * k));
    difatSector = get32(file.constData() + offset + 4 * perDifat);
  }
  std::vector<uint32_t> fat;
  fat.reserve(fatSectors.size() * size_t(sectorSize / 4));
  for (uint32_t fs : fatSectors) {
    const qint64 offset = headerSize + qint64(fs) * sectorSize;
    if (offset + sectorSize > file.size())
      return std::nullopt;
    for (int k = 0; k < sectorSize / 4; ++k)
      fat.push_back(get32(file.constData() + offset + 4 * k));
  }
  // No length is used for the directory, so its chain is read to the end.
  const auto dir = readChain(file, sectorSize, fat, firstDir, -1, headerSize);
  if (!dir || dir->size() < 128)
    return std::nullopt;
  const int entries = int(dir->size() / 128);
  const char *root = dir->constData();
  // Entry 0 is the root. The others are scanned in stored order without following the tree links,
  // and the first stream whose name matches, ignoring case, decides the result.
  for (int e = 1; e < entries; ++e) {
    const char *entry = dir->constData() + 128 * e;
    if (entry[66] != 2)
      continue;
    // Limited to the 64 bytes of the name field, whatever length the entry claims.
    const int nameBytes = qBound(0, int(get16(entry + 64)), 64);
    QString entryName;
    for (int i = 0; i + 1 < nameBytes; i += 2) {
      const uint16_t c = get16(entry + i);
      if (c == 0)
        break;
      entryName.append(QChar(c));
    }
    if (entryName.compare(name, Qt::CaseInsensitive) != 0)
      continue;
    const uint32_t start = get32(entry + 116);
    const uint32_t size = get32(entry + 120);
    if (size >= cutoff)
      return readChain(file, sectorSize, fat, start, size, headerSize);
    // A small stream lives in the mini stream: 64-byte sectors inside the root entry's stream.
    const auto miniStream =
        readChain(file, sectorSize, fat, get32(root + 116), get32(root + 120), headerSize);
    const auto miniFatBytes = readChain(file, sectorSize, fat, firstMiniFat, -1, headerSize);
    if (!miniStream || !miniFatBytes)
      return std::nullopt;
    std::vector<uint32_t> miniFat(size_t(miniFatBytes->size() / 4));
    for (size_t i = 0; i < miniFat.size(); ++i)
      miniFat[i] = get32(miniFatBytes->constData() + 4 * i);
    // Mini sectors count from the start of the mini stream, hence a header size of 0: mini sector
    // 3 begins at byte 192.
    return readChain(*miniStream, 64, miniFat, start, size, 0);
  }
  return std::nullopt;
}
