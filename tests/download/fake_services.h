#pragma once
// Stand-ins for the services the downloader calls, installed with platform::ReplaceServiceForTesting.
// The forwarding ones pass every call to the real adapter, so that a test overrides exactly the
// operation it changes and the rest runs against Wine.

#include "download/retry_question.h"
#include "platform/file_write.h"
#include "platform/internet.h"
#include "support/fakes/message_box.h"

#include <windows.h>

#include <string>

// Answers the download's retry question from a script and counts the times it was asked; false once
// the script has run out, so that a question nobody expected ends the download at once instead of
// retrying.
class ScriptedQuestion {
public:
    // The answers to the next questions, in order; a test that calls this expects questions.
    void Answer(std::vector<bool> answers) {
        std::lock_guard<std::mutex> hold(lock_);
        answers_.assign(answers.begin(), answers.end());
        expected_ = true;
    }
    bool Expected() const {
        std::lock_guard<std::mutex> hold(lock_);
        return expected_;
    }
    size_t Asked() const {
        std::lock_guard<std::mutex> hold(lock_);
        return asked_;
    }

    // The question to give a downloader; it must not outlive this object.
    libminiinstaller::RetryQuestion Question() {
        return [this] {
            std::lock_guard<std::mutex> hold(lock_);
            ++asked_;
            if (answers_.empty()) return false;
            const bool answer = answers_.front();
            answers_.pop_front();
            return answer;
        };
    }

private:
    mutable std::mutex lock_;
    std::deque<bool> answers_;
    size_t asked_ = 0;
    bool expected_ = false;
};

class ForwardingInternet : public platform::IInternet {
public:
    BOOL CrackUrl(const std::wstring& url, URL_COMPONENTSW& parts) override { return Real().CrackUrl(url, parts); }
    HINTERNET OpenInternet(const std::wstring& agent, DWORD accessType) override {
        return Real().OpenInternet(agent, accessType);
    }
    HINTERNET ConnectHttp(HINTERNET root, const std::wstring& host, INTERNET_PORT port) override {
        return Real().ConnectHttp(root, host, port);
    }
    HINTERNET OpenGetRequest(HINTERNET connection, const std::wstring& objectName, DWORD flags) override {
        return Real().OpenGetRequest(connection, objectName, flags);
    }
    BOOL SendRequest(HINTERNET request, const std::wstring& headers) override {
        return Real().SendRequest(request, headers);
    }
    BOOL SetOption(HINTERNET handle, DWORD option, DWORD value) override { return Real().SetOption(handle, option, value); }
    BOOL CombineUrl(const std::wstring& base, const std::wstring& relative, std::wstring& combined) override {
        return Real().CombineUrl(base, relative, combined);
    }
    BOOL QueryInfo(HINTERNET request, DWORD infoLevel, void* buffer, DWORD* size) override {
        return Real().QueryInfo(request, infoLevel, buffer, size);
    }
    BOOL QueryDataAvailable(HINTERNET request, DWORD* available) override {
        return Real().QueryDataAvailable(request, available);
    }
    BOOL ReadResponse(HINTERNET request, void* buffer, DWORD size, DWORD* read) override {
        return Real().ReadResponse(request, buffer, size, read);
    }
    BOOL GetLastResponseInfo(DWORD* error, wchar_t* buffer, DWORD* length) override {
        return Real().GetLastResponseInfo(error, buffer, length);
    }
    BOOL CloseHandle(HINTERNET handle) override { return Real().CloseHandle(handle); }

protected:
    static platform::IInternet& Real() { return platform::RealService<platform::IInternet>(); }
};

class ForwardingFileWrite : public platform::IFileWrite {
public:
    HANDLE Create(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD attributes) override {
        return Real().Create(path, access, share, disposition, attributes);
    }
    BOOL Write(HANDLE file, const void* data, DWORD size, DWORD* written) override {
        return Real().Write(file, data, size, written);
    }
    BOOL ReadAt(HANDLE file, ULONGLONG offset, void* buffer, DWORD size, DWORD* read) override {
        return Real().ReadAt(file, offset, buffer, size, read);
    }

protected:
    static platform::IFileWrite& Real() { return platform::RealService<platform::IFileWrite>(); }
};
