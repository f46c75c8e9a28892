#pragma once
// The tests' message boxes: every box is recorded, and answered from the test's script first, then
// by the standing answer. Installed with platform::ReplaceServiceForTesting<platform::IMessageBox>.
// Any thread may show a box; the answer is made outside the lock, so that it may wait for the test.

#include "platform/message_box.h"

#include <windows.h>

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct ShownMessageBox {
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT style;
    WORD language;

    // "caption | text | style": the whole box in one comparable line.
    std::wstring Summary() const { return caption + L" | " + text + L" | " + std::to_wstring(style); }
};

class RecordingMessageBox : public platform::IMessageBox {
public:
    using Answerer = std::function<int(const ShownMessageBox&)>;

    // Every box gets `answer`. IDCANCEL by default, so that a box nobody expected ends the work at
    // once instead of waiting for a user.
    explicit RecordingMessageBox(int answer = IDCANCEL)
        : answerer_([answer](const ShownMessageBox&) { return answer; }) {}
    explicit RecordingMessageBox(Answerer answerer) : answerer_(std::move(answerer)) {}

    // The answers to the next boxes, in order, before the standing answer.
    void Answer(std::vector<int> answers) {
        std::lock_guard<std::mutex> hold(lock_);
        script_.assign(answers.begin(), answers.end());
    }
    std::vector<ShownMessageBox> ShownSoFar() const {
        std::lock_guard<std::mutex> hold(lock_);
        return shown_;
    }
    std::vector<std::wstring> Summaries() const {
        std::vector<std::wstring> lines;
        for (const ShownMessageBox& box : ShownSoFar()) lines.push_back(box.Summary());
        return lines;
    }

    int Show(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style, WORD language) override {
        const ShownMessageBox box{owner, text, caption, style, language};
        {
            std::lock_guard<std::mutex> hold(lock_);
            shown_.push_back(box);
            if (!script_.empty()) {
                const int answer = script_.front();
                script_.pop_front();
                return answer;
            }
        }
        return answerer_(box);
    }

private:
    const Answerer answerer_;
    mutable std::mutex lock_;
    std::deque<int> script_;
    std::vector<ShownMessageBox> shown_;
};
