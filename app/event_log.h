// What the assistant decided and why, for the player and for bug reports:
// game window found or lost, where and how the game area was located, looks
// loaded or refused, AutoPlay started or stopped with the reason, results
// counted. Lines are written only when something changed, never once per
// read cycle. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "base/rotating_log.h"

namespace tw {

class EventLog {
public:
    virtual ~EventLog() = default;
    virtual void Note(const std::string& text) = 0;
};

// The log file: each line "yyyy-mm-dd hh:mm:ss text", the time from `stamp`.
class FileEventLog final : public EventLog {
public:
    // A few hundred KiB are weeks of play; with the one older file kept,
    // the log never takes more than twice this.
    static constexpr std::uintmax_t kMaxBytes = 256 * 1024;

    FileEventLog(std::string path, std::function<std::string()> stamp)
        : file_(std::move(path), kMaxBytes), stamp_(std::move(stamp)) {}

    void Note(const std::string& text) override { file_.Append(stamp_() + " " + text); }
    const std::string& Path() const { return file_.Path(); }
    std::string PreviousPath() const { return file_.PreviousPath(); }

private:
    RotatingLog file_;
    std::function<std::string()> stamp_;
};

}  // namespace tw
