// Text from outside the program (another program's window title, a server's
// redirect address, a file name) made safe for one line of a log or a
// report: every control character (below 0x20, and 0x7F) is written as
// "\xNN", so a CR LF in a window title cannot start a forged line and a
// terminal escape is shown, not obeyed. Everything else, UTF-8 included, is
// kept as it is. Pure; any thread.
#pragma once

#include <string>
#include <string_view>

namespace tw {

std::string EscapedText(std::string_view text);

}  // namespace tw
