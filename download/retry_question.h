#pragma once
// How the download asks whether to try again after a transfer failed. The downloader only asks; what
// the question looks like (a box, its words, its window) is its owner's business.

#include <functional>

namespace libminiinstaller {

// Asked on the download's worker thread after a transfer failed; true: try again; false: give up.
using RetryQuestion = std::function<bool()>;

}  // namespace libminiinstaller
