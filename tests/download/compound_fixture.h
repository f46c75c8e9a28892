#pragma once
// Hand-made compound files for the tests of the completeness check: a header, an allocation table
// (FAT) and, where the table has more than 109 sectors, the chain of sectors that lists the rest
// (DIFAT). Only those sectors are stored; every other byte reads as zero, so an image may stand for
// a file of many gigabytes. A test cuts an image (`size`) or spoils its fields (`Put32`) as it needs.

#include "download/compound_file_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace compound_fixture {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kFatMarker = 0xFFFFFFFD;
constexpr std::uint32_t kDifatMarker = 0xFFFFFFFC;
constexpr std::size_t kFatSectorCountAt = 0x2C;
constexpr std::size_t kFirstDifatSectorAt = 0x44;
constexpr std::size_t kHeaderDifatAt = 0x4C;

struct Image {
    std::uint64_t size = 0;         // the file's length
    std::uint64_t sectorSize = 0;
    std::uint32_t fatSectors = 0;   // how many sectors the table takes
    std::uint32_t difatSectors = 0;
    std::uint32_t firstFatSector = 0;
    std::uint32_t firstDifatSector = kEndOfChain;
    std::map<std::uint64_t, std::vector<unsigned char>> stored;  // by offset; the header at 0

    std::uint64_t OffsetOf(std::uint64_t sector) const { return (sector + 1) * sectorSize; }

    void Put32(std::uint64_t offset, std::uint32_t value) {
        for (auto& [at, bytes] : stored) {
            if (offset >= at && offset + 4 <= at + bytes.size()) {
                for (int i = 0; i < 4; ++i) bytes[offset - at + i] = static_cast<unsigned char>(value >> (8 * i));
                return;
            }
        }
        throw std::logic_error("no stored bytes there");
    }

    // The reader the check gets; a read outside the file fails the test.
    libminiinstaller::ReadFileAt Reader() const {
        return [this](std::uint64_t offset, void* buffer, std::size_t count) {
            if (offset > size || count > size - offset) {
                ADD_FAILURE() << "read of " << count << " bytes at " << offset << " beyond the file's " << size;
                throw std::out_of_range("beyond the file");
            }
            auto* out = static_cast<unsigned char*>(buffer);
            std::memset(out, 0, count);
            for (const auto& [at, bytes] : stored) {
                const std::uint64_t from = std::max(at, offset);
                const std::uint64_t to = std::min<std::uint64_t>(at + bytes.size(), offset + count);
                if (from < to) std::memcpy(out + (from - offset), bytes.data() + (from - at), to - from);
            }
        };
    }

    // The whole file (small images only).
    std::string Bytes() const {
        std::string bytes(static_cast<std::size_t>(size), '\0');
        Reader()(0, bytes.data(), bytes.size());
        return bytes;
    }
};

// A whole compound file of `sectors` sectors in use after its header, with `shift` 9 (512-byte
// sectors, version 3) or 12 (4096, version 4). With `tableFirst` the table's sectors come first and
// the data last; otherwise the data first, then the table, then the chain that lists it.
inline Image MakeImage(std::uint64_t sectors, int shift = 9, bool tableFirst = false) {
    Image image;
    image.sectorSize = std::uint64_t{1} << shift;
    const std::uint64_t perSector = image.sectorSize / 4;
    image.fatSectors = static_cast<std::uint32_t>((sectors + perSector - 1) / perSector);
    image.difatSectors = image.fatSectors <= 109 ? 0 : static_cast<std::uint32_t>((image.fatSectors - 109 + perSector - 2) / (perSector - 1));
    const std::uint64_t data = sectors - image.fatSectors - image.difatSectors;
    image.firstFatSector = static_cast<std::uint32_t>(tableFirst ? 0 : data);
    const std::uint64_t firstData = tableFirst ? image.fatSectors + image.difatSectors : 0;
    if (image.difatSectors > 0) image.firstDifatSector = image.firstFatSector + image.fatSectors;
    image.size = image.OffsetOf(sectors);

    const auto entry = [&](std::uint64_t sector) -> std::uint32_t {
        if (sector >= sectors) return kFreeSector;
        if (sector >= image.firstFatSector && sector < image.firstFatSector + image.fatSectors) return kFatMarker;
        if (image.difatSectors > 0 && sector >= image.firstDifatSector && sector < image.firstDifatSector + image.difatSectors) {
            return kDifatMarker;
        }
        const std::uint64_t lastData = firstData + data - 1;
        return sector == lastData ? kEndOfChain : static_cast<std::uint32_t>(sector + 1);
    };
    const auto sectorOf = [&](std::uint64_t at) -> std::vector<unsigned char>& {
        std::vector<unsigned char>& bytes = image.stored[at];
        bytes.assign(static_cast<std::size_t>(image.sectorSize), 0);
        return bytes;
    };
    const auto put = [](std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };

    std::vector<unsigned char>& header = sectorOf(0);
    std::memcpy(header.data(), libminiinstaller::kCompoundFileSignature.data(), 8);
    header[0x18] = 0x3E;
    header[0x1A] = static_cast<unsigned char>(shift == 9 ? 3 : 4);
    header[0x1C] = 0xFE;
    header[0x1D] = 0xFF;
    header[0x1E] = static_cast<unsigned char>(shift);
    header[0x20] = 6;
    put(header, kFatSectorCountAt, image.fatSectors);
    put(header, 0x30, static_cast<std::uint32_t>(firstData));  // the directory's first sector
    put(header, 0x38, 4096);
    put(header, 0x3C, kEndOfChain);
    put(header, kFirstDifatSectorAt, image.firstDifatSector);
    put(header, 0x48, image.difatSectors);
    for (std::uint32_t i = 0; i < 109; ++i) {
        put(header, kHeaderDifatAt + 4 * i, i < image.fatSectors ? image.firstFatSector + i : kFreeSector);
    }
    for (std::uint32_t i = 0; i < image.fatSectors; ++i) {
        std::vector<unsigned char>& table = sectorOf(image.OffsetOf(image.firstFatSector + i));
        for (std::uint64_t e = 0; e < perSector; ++e) put(table, static_cast<std::size_t>(4 * e), entry(i * perSector + e));
    }
    for (std::uint32_t d = 0; d < image.difatSectors; ++d) {
        std::vector<unsigned char>& list = sectorOf(image.OffsetOf(image.firstDifatSector + d));
        for (std::uint64_t e = 0; e + 1 < perSector; ++e) {
            const std::uint64_t fat = 109 + d * (perSector - 1) + e;
            put(list, static_cast<std::size_t>(4 * e), fat < image.fatSectors ? static_cast<std::uint32_t>(image.firstFatSector + fat) : kFreeSector);
        }
        put(list, static_cast<std::size_t>(4 * (perSector - 1)), d + 1 < image.difatSectors ? image.firstDifatSector + d + 1 : kEndOfChain);
    }
    return image;
}

}  // namespace compound_fixture
