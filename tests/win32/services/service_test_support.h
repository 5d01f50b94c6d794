// What the Windows tests of the options dialog, the news ticker and the
// support functions share: a scratch folder, a real desktop that records the
// sounds and pages it is asked to play and open, a script of steps run on a
// timer inside whatever modal loop is running, and small file helpers.
#pragma once

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win32/win32_desktop.h"
#include "tests/win32/desktop_probe.h"

namespace tw::wintest {

// A new empty folder under the temporary directory, removed with its files
// (one level deep is all the tests make) when the object goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* name) {
        char temp[MAX_PATH + 1] = {};
        GetTempPathA(sizeof temp, temp);
        path_ = std::string(temp) + name + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(GetTickCount());
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~ScratchFolder() { RemoveTree(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "\\" + name; }

    static void RemoveTree(const std::string& folder) {
        for (const std::string& name : Entries(folder, "*")) {
            const std::string path = folder + "\\" + name;
            if (GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                DeleteFileA(path.c_str());
            }
        }
        RemoveDirectoryA(folder.c_str());
    }

    // Names in `folder` matching `pattern` ("*.tmp"), without "." and "..".
    static std::vector<std::string> Entries(const std::string& folder, const char* pattern) {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found{};
        HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return names;
        do {
            const std::string name = found.cFileName;
            if (name != "." && name != "..") names.push_back(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        return names;
    }

private:
    std::string path_;
};

inline bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

// The real desktop, except that the executable seems to live in
// `programFolder` (so the settings file goes there) and sounds and pages are
// recorded instead of played and opened.
class RecordingDesktop : public win32::Win32Desktop {
public:
    std::string programFolder;
    std::vector<std::string> played;
    std::vector<std::string> opened;

    std::string ModulePath() override {
        return programFolder.empty() ? Win32Desktop::ModulePath() : programFolder + "\\wintest.exe";
    }
    bool PlaySoundFile(const std::string& path) override {
        played.push_back(path);
        return true;
    }
    bool ShellOpen(const std::string& target) override {
        opened.push_back(target);
        return true;
    }
};

// Runs `steps` one after another on a 40 ms thread timer, which keeps firing
// inside any modal loop of this thread (dialog boxes, message boxes, the
// file-open dialog). A step returns false to be run again on the next tick
// (waiting for something to appear). After `timeoutMs` the remaining steps
// are dropped and TimedOut() says so; `onTimeout` can then close whatever
// window is still open.
class StepScript {
public:
    using Step = std::function<bool()>;

    StepScript(std::vector<Step> steps, DWORD timeoutMs, std::function<void()> onTimeout)
        : steps_(std::move(steps)), timeoutMs_(timeoutMs), onTimeout_(std::move(onTimeout)) {
        current_ = this;
        start_ = GetTickCount();
        timer_ = SetTimer(nullptr, 0, 40, &StepScript::Tick);
    }
    ~StepScript() {
        if (timer_ != 0) KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    StepScript(const StepScript&) = delete;
    StepScript& operator=(const StepScript&) = delete;

    bool Finished() const { return next_ >= steps_.size(); }
    bool TimedOut() const { return timedOut_; }
    // The step that was waiting when time ran out (1-based), 0 if none.
    size_t StuckAt() const { return stuckAt_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) noexcept {
        StepScript* self = current_;
        // A step may open a modal loop of its own, in which this timer fires
        // again: those ticks wait for the step to come back.
        if (self == nullptr || self->running_ || self->Finished()) return;
        if (GetTickCount() - self->start_ > self->timeoutMs_) {
            self->timedOut_ = true;
            self->stuckAt_ = self->next_ + 1;
            self->next_ = self->steps_.size();
            if (self->onTimeout_) self->onTimeout_();
            return;
        }
        self->running_ = true;
        const bool done = self->steps_[self->next_]();
        self->running_ = false;
        if (done) ++self->next_;
    }

    static inline StepScript* current_ = nullptr;
    std::vector<Step> steps_;
    DWORD timeoutMs_;
    std::function<void()> onTimeout_;
    DWORD start_ = 0;
    UINT_PTR timer_ = 0;
    size_t next_ = 0;
    size_t stuckAt_ = 0;
    bool running_ = false;
    bool timedOut_ = false;
};

// A top-level window of this thread with `title` (and `className`, or any
// class for nullptr), or nullptr.
inline HWND FindThreadWindow(const char* className, const char* title) {
    HWND found = FindWindowA(className, title);
    if (found == nullptr) return nullptr;
    return GetWindowThreadProcessId(found, nullptr) == GetCurrentThreadId() ? found : nullptr;
}

inline std::string TextOf(HWND window) {
    char text[4096] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Saves the screen as BMP into the folder named by TW_SHOT_DIR, if set, for
// a person to look at.
inline void SaveShotIfAsked(const char* name) {
    char folder[MAX_PATH] = {};
    if (GetEnvironmentVariableA("TW_SHOT_DIR", folder, sizeof folder) == 0) return;
    SaveScreen((std::string(folder) + "\\" + name + ".bmp").c_str());
}

}  // namespace tw::wintest
