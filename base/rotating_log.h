// A small text log that never grows past a limit: when the next line would
// take the file past `maxBytes`, the file becomes "<name>.1" (replacing the
// older one) and a new file starts, so at most twice the limit is on disk.
// Lines end in CR LF; a control character inside a line is written as
// "\xNN" (base/escaped_text.h), so each Append is exactly one line. The folder is made on the first write. A failed write
// is reported but never stops anything: a log must not take the program down.
// One owner, one thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

class RotatingLog {
public:
    RotatingLog(std::string path, std::uintmax_t maxBytes);

    // Appends `line`, escaped, and a line break. False when it could not be
    // written.
    bool Append(std::string_view line);

    const std::string& Path() const { return path_; }
    std::string PreviousPath() const { return path_ + ".1"; }

private:
    std::string path_;
    std::uintmax_t maxBytes_;
    std::uintmax_t size_ = 0;  // of the file at path_, once known
    bool sizeKnown_ = false;
};

}  // namespace tw
