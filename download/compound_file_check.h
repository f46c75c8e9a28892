#pragma once
// Whether a file that starts as a compound file (the container of a Windows Installer package) holds
// everything its own structure says it has. A server that announces fewer bytes than the package
// has ends the transfer at the announced length, and the file then looks complete by its size
// alone; its header and allocation table still describe sectors beyond its end.
//
// The check reads only the header, the sectors that list the allocation table (the DIFAT chain) and
// the allocation table's sectors from the last one back to the one that holds the highest sector
// in use. It never reads beyond the file's size, whatever the header says.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace libminiinstaller {

// The eight bytes every compound file starts with.
extern const std::string kCompoundFileSignature;

enum class CompoundFileShape {
    Whole,      // every sector the structure lists lies inside the file
    Cut,        // the structure goes on beyond the end of the file: the data ended early
    Malformed,  // no compound file's header or allocation table: not what was expected at all
};

// Reads `size` bytes at `offset` of the file into `buffer`; it is only asked for bytes inside the
// file. Reports a failure by throwing.
using ReadFileAt = std::function<void(std::uint64_t offset, void* buffer, std::size_t size)>;

// The shape of the file of `fileSize` bytes that `read` reads.
CompoundFileShape ExamineCompoundFile(std::uint64_t fileSize, const ReadFileAt& read);

}  // namespace libminiinstaller
