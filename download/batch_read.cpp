#include "download/batch_read.h"

#include "platform/file_write.h"
#include "platform/installer_exception.h"
#include "platform/internet.h"

namespace libminiinstaller {

ReadSpace::ReadSpace(DWORD bufferSize) : buffer(bufferSize), sizes(bufferSize, CReadSize::Clock::now()) {}

void ReadSpace::Abandon() {
    std::lock_guard<std::mutex> hold(guard);
    abandoned = true;
}

void BatchRead::operator()(ReadSpace& space) const {
    using Clock = CReadSize::Clock;
    std::unique_lock<std::mutex> hold(space.guard, std::defer_lock);
    space.ok = TRUE;
    space.ended = false;
    space.wrote = false;
    const auto until = Clock::now() + kBatchTime;
    do {
        // Reading about what the line brings in a short while (the first time: what has arrived)
        // keeps a slow line from holding the batch until a whole buffer has come.
        DWORD available = 0;
        DWORD read = 0;
        const BOOL ok = (!space.sizes.NeedsAvailable() || internet->QueryDataAvailable(request, &available)) &&
                        internet->ReadResponse(request, space.buffer.data(), space.sizes.Ask(available), &read);
        hold.lock();
        if (space.abandoned) return;
        if (!ok) {
            space.ok = FALSE;
            return;
        }
        space.sizes.Record(read, Clock::now());
        if (read == 0) {
            space.ended = true;
            return;
        }
        try {
            lead->Check(space.buffer.data(), read);
            DWORD done = 0;
            if (!files->Write(output, space.buffer.data(), read, &done)) throw CException(L"Save file", ::GetLastError());
            if (done < read) throw CException(L"Insufficient disk space");
            *written += done;
        } catch (...) {
            space.failure = std::current_exception();
            return;
        }
        space.wrote = true;
        hold.unlock();
    } while (Clock::now() < until);
}

}  // namespace libminiinstaller
