// The completeness check of a downloaded compound file, on hand-made files: whole, cut at the places
// a short announced length cuts them, and with header values no writer would leave (which must
// never make it read outside the file).
#include "download/compound_file_check.h"

#include "download/compound_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using compound_fixture::Image;
using compound_fixture::MakeImage;
using libminiinstaller::CompoundFileShape;
using libminiinstaller::ExamineCompoundFile;

namespace {

const char* Name(CompoundFileShape shape) {
    switch (shape) {
    case CompoundFileShape::Whole: return "whole";
    case CompoundFileShape::Cut: return "cut";
    case CompoundFileShape::Malformed: return "malformed";
    }
    return "?";
}

CompoundFileShape Examine(const Image& image) { return ExamineCompoundFile(image.size, image.Reader()); }

}  // namespace

TEST(CompoundFileCheck, WholeFilesAndTheSameFilesCut) {
    constexpr std::uint64_t kGiB = 1ull << 30;
    const struct {
        const char* name;
        Image image;
        bool dataLast;
    } files[] = {
        {"small, table after the data", MakeImage(40), false},
        {"small, table before the data", MakeImage(40, 9, true), true},
        {"a table of 157 sectors, 48 of them listed by a chain", MakeImage(20000), false},
        {"the same, table first", MakeImage(20000, 9, true), true},
        {"4096-byte sectors, 5 GiB", MakeImage(5 * kGiB / 4096 - 1, 12), false},
        {"the same, table first", MakeImage(5 * kGiB / 4096 - 1, 12, true), true},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_STREQ("whole", Name(Examine(file.image)));

        const std::uint64_t sector = file.image.sectorSize;
        const struct {
            const char* name;
            std::uint64_t size;
            CompoundFileShape shape;
        } cuts[] = {
            {"one sector short", file.image.size - sector, CompoundFileShape::Cut},
            {"half", file.image.size / 2, CompoundFileShape::Cut},
            {"the header and one sector", 2 * sector, CompoundFileShape::Cut},
            {"the header alone", sector, CompoundFileShape::Cut},
            {"part of the header", 300, CompoundFileShape::Cut},
            {"nothing", 0, CompoundFileShape::Cut},
            // A last data sector that starts inside the file is taken as whole, as some writers leave it
            // short; the table's own sectors must be whole to be read.
            {"the last sector short by 100 bytes", file.image.size - 100,
             file.dataLast ? CompoundFileShape::Whole : CompoundFileShape::Cut},
        };
        for (const auto& cut : cuts) {
            Image image = file.image;
            image.size = cut.size;
            EXPECT_STREQ(Name(cut.shape), Name(Examine(image))) << cut.name;
        }
    }
}

TEST(CompoundFileCheck, HeaderValuesNoWriterLeavesAreNeverReadBeyondTheFile) {
    using compound_fixture::kFatSectorCountAt;
    using compound_fixture::kFirstDifatSectorAt;
    using compound_fixture::kHeaderDifatAt;
    const Image small = MakeImage(40);
    const Image chained = MakeImage(20000);
    const struct {
        const char* name;
        const Image& base;
        std::function<void(Image&)> spoil;
        CompoundFileShape shape;
    } cases[] = {
        {"another signature", small, [](Image& f) { f.Put32(4, 0); }, CompoundFileShape::Malformed},
        {"big-endian byte order", small, [](Image& f) { f.Put32(0x1C, 0x0009FEFF); }, CompoundFileShape::Malformed},
        {"version 3 with 4096-byte sectors", small, [](Image& f) { f.Put32(0x1C, 0x000CFFFE); }, CompoundFileShape::Malformed},
        {"sector shift 31", small, [](Image& f) { f.Put32(0x1C, 0x001FFFFE); }, CompoundFileShape::Malformed},
        {"version 0", small, [](Image& f) { f.Put32(0x18, 0x0000003E); }, CompoundFileShape::Malformed},
        {"no table", small, [](Image& f) { f.Put32(kFatSectorCountAt, 0); }, CompoundFileShape::Malformed},
        {"a table larger than the file", small, [](Image& f) { f.Put32(kFatSectorCountAt, 0xFFFFFFFF); }, CompoundFileShape::Cut},
        {"a table sector beyond the file", small, [](Image& f) { f.Put32(kHeaderDifatAt, 0x7FFFFFFF); }, CompoundFileShape::Cut},
        {"a table sector named by a marker", small, [](Image& f) { f.Put32(kHeaderDifatAt, 0xFFFFFFFE); }, CompoundFileShape::Malformed},
        {"a chain that ends before it lists the table", chained, [](Image& f) { f.Put32(kFirstDifatSectorAt, 0xFFFFFFFE); },
         CompoundFileShape::Malformed},
        {"a chain that starts beyond the file", chained, [](Image& f) { f.Put32(kFirstDifatSectorAt, 0xFFFFFFF0); },
         CompoundFileShape::Cut},
        // The chain's only sector names itself as the next: it is read again, and the walk ends
        // once it has listed as many table sectors as the header counts (free entries among them).
        {"a chain that runs in a circle", chained,
         [](Image& f) {
             f.Put32(kFatSectorCountAt, 109 + 3 * 127);
             f.Put32(f.OffsetOf(f.firstDifatSector) + 508, f.firstDifatSector);
         },
         CompoundFileShape::Malformed},
    };
    for (const auto& c : cases) {
        Image image = c.base;
        c.spoil(image);
        EXPECT_STREQ(Name(c.shape), Name(Examine(image))) << c.name;
    }
}
