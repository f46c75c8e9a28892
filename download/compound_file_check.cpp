#include "download/compound_file_check.h"

#include <cstring>
#include <vector>

namespace libminiinstaller {

const std::string kCompoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

namespace {

// The header's fields that the check reads (all little-endian), and the values it accepts.
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kMajorVersionAt = 0x1A;
constexpr std::size_t kByteOrderAt = 0x1C;
constexpr std::uint16_t kByteOrderMark = 0xFFFE;
constexpr std::size_t kSectorShiftAt = 0x1E;
constexpr std::size_t kFatSectorCountAt = 0x2C;
constexpr std::size_t kFirstDifatSectorAt = 0x44;
constexpr std::size_t kHeaderDifatAt = 0x4C;  // the first 109 allocation table sectors
constexpr std::size_t kHeaderDifatEntries = 109;

// Sector numbers above this one are markers (end of chain, free, ...), not places in the file.
constexpr std::uint32_t kLastRegularSector = 0xFFFFFFFA;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;

std::uint16_t Read16(const unsigned char* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

std::uint32_t Read32(const unsigned char* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

}  // namespace

CompoundFileShape ExamineCompoundFile(std::uint64_t fileSize, const ReadFileAt& read) {
    if (fileSize < kHeaderSize) return CompoundFileShape::Cut;
    unsigned char header[kHeaderSize];
    read(0, header, kHeaderSize);
    if (std::memcmp(header, kCompoundFileSignature.data(), kCompoundFileSignature.size()) != 0 ||
        Read16(header + kByteOrderAt) != kByteOrderMark) {
        return CompoundFileShape::Malformed;
    }
    // Version 3 files have sectors of 512 bytes, version 4 files of 4096; nothing else exists.
    const std::uint16_t major = Read16(header + kMajorVersionAt);
    const std::uint16_t shift = Read16(header + kSectorShiftAt);
    if (!(major == 3 && shift == 9) && !(major == 4 && shift == 12)) return CompoundFileShape::Malformed;
    const std::uint64_t sectorSize = std::uint64_t{1} << shift;
    const std::size_t entriesPerSector = static_cast<std::size_t>(sectorSize / 4);
    // Sector n starts at (n + 1) * sectorSize: the room of the first holds the header.
    const auto offsetOf = [sectorSize](std::uint64_t sector) { return (sector + 1) * sectorSize; };
    if (fileSize < sectorSize) return CompoundFileShape::Cut;
    const std::uint64_t wholeSectors = fileSize / sectorSize - 1;

    // Where the allocation table's sectors are: the header lists the first 109, a chain of sectors
    // the rest, each of those ending with the number of the next. Every one of them must lie in
    // the file, so a count beyond the file's sectors is a cut (and bounds what is kept here).
    const std::uint32_t fatSectorCount = Read32(header + kFatSectorCountAt);
    if (fatSectorCount == 0) return CompoundFileShape::Malformed;  // nothing could be found in it
    if (fatSectorCount > wholeSectors) return CompoundFileShape::Cut;
    std::vector<std::uint32_t> fatSectors;
    fatSectors.reserve(fatSectorCount);
    for (std::size_t i = 0; i < kHeaderDifatEntries && fatSectors.size() < fatSectorCount; ++i) {
        fatSectors.push_back(Read32(header + kHeaderDifatAt + 4 * i));
    }
    std::vector<unsigned char> sector(static_cast<std::size_t>(sectorSize));
    // Each pass lists entriesPerSector - 1 more, so even a chain that runs in a circle ends.
    for (std::uint32_t next = Read32(header + kFirstDifatSectorAt); fatSectors.size() < fatSectorCount;) {
        if (next > kLastRegularSector) return CompoundFileShape::Malformed;  // the chain ended too soon
        if (next >= wholeSectors) return CompoundFileShape::Cut;
        read(offsetOf(next), sector.data(), sector.size());
        for (std::size_t i = 0; i + 1 < entriesPerSector && fatSectors.size() < fatSectorCount; ++i) {
            fatSectors.push_back(Read32(&sector[4 * i]));
        }
        next = Read32(&sector[4 * (entriesPerSector - 1)]);
    }
    for (const std::uint32_t at : fatSectors) {
        if (at > kLastRegularSector) return CompoundFileShape::Malformed;
        if (at >= wholeSectors) return CompoundFileShape::Cut;
    }

    // The highest sector in use is the last entry that is not free, found from the table's end.
    // It must start inside the file; a last sector that is not whole is accepted, as some writers
    // leave it short.
    for (std::size_t i = fatSectors.size(); i-- > 0;) {
        read(offsetOf(fatSectors[i]), sector.data(), sector.size());
        for (std::size_t entry = entriesPerSector; entry-- > 0;) {
            if (Read32(&sector[4 * entry]) == kFreeSector) continue;
            const std::uint64_t highest = static_cast<std::uint64_t>(i) * entriesPerSector + entry;
            return offsetOf(highest) < fileSize ? CompoundFileShape::Whole : CompoundFileShape::Cut;
        }
    }
    return CompoundFileShape::Whole;
}

}  // namespace libminiinstaller
