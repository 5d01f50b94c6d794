#include "tools/practice_board/board_command_line.h"

#include <charconv>
#include <string>

#include "res/artwork_ids.h"
#include "tools/practice_board/page_scale.h"

namespace tw::board {
namespace {

// Succeeds only when the whole string is one number. from_chars skips no blanks and takes no plus
// sign, reports an error for an empty string or a value too big for int, and stops at the first
// foreign character, so the end check refuses "12x". v may already have been changed when this
// returns false, so use it only after success.
bool ToInt(const std::string& s, int& v) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, v);
    return r.ec == std::errc() && r.ptr == end;
}

// Splits at the first separator: "1000x720" gives 1000 and 720, while "1x2x3" fails because "2x3"
// is not a number. Negative numbers pass, which lets a position lie left of or above the origin.
bool ToPair(const std::string& s, char sep, int& a, int& b) {
    const size_t at = s.find(sep);
    return at != std::string::npos && ToInt(s.substr(0, at), a) && ToInt(s.substr(at + 1), b);
}

// A decimal number (1, 1.25, 0.5) from `min` to `max`; parsed by hand so
// that no locale can read the point as something else.
bool ToDecimal(const std::string& s, double min, double max, double& out) {
    double value = 0;
    double unit = 1;
    bool point = false;
    bool digits = false;
    for (const char c : s) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9' && (!point || unit > 1e-6)) {
            digits = true;
            if (point) {
                unit /= 10;
                value += (c - '0') * unit;
            } else {
                value = value * 10 + (c - '0');
            }
        } else {
            return false;
        }
    }
    if (!digits || value < min || value > max) return false;
    out = value;
    return true;
}

// A side-bar mark option's value: one of the mark templates' numbers.
bool ToSideBarMark(const std::string& s, int& number) {
    return ToInt(s, number) && (number == IDB_TPL_SIDE_MARK_SHORT || number == IDB_TPL_SIDE_MARK_NARROW ||
                                number == IDB_TPL_SIDE_MARK_FADING);
}

std::string SideBarMarkChoices() {
    return std::to_string(IDB_TPL_SIDE_MARK_FADING) + ", " + std::to_string(IDB_TPL_SIDE_MARK_NARROW) + " or " +
           std::to_string(IDB_TPL_SIDE_MARK_SHORT);
}

}  // namespace

bool ParseBoardCommandLine(const std::vector<std::string>& args, BoardProgramOptions& out, std::string& error) {
    auto bad = [&](const std::string& what) {
        error = what;
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& opt = args[i];
        const bool hasValue = i + 1 < args.size();
        const std::string value = hasValue ? args[i + 1] : std::string();
        int n = 0, m = 0;
        if (opt == "--dark") {
            out.board.markerLamp = false;
            continue;
        }
        if (opt == "--tokens-middle") {
            out.board.tokensInMiddleRow = true;
            continue;
        }
        if (opt == "--animate") {
            out.board.animate = true;
            continue;
        }
        if (opt == "--lobby-first") {
            out.board.rules.startInLobby = true;
            continue;
        }
        if (!hasValue) return bad(opt.rfind("--", 0) == 0 ? opt + " needs a value" : "unknown argument " + opt);
        ++i;
        if (opt == "--class") {
            if (value.empty()) return bad("--class needs a name");
            out.className = value;
        } else if (opt == "--title") {
            out.title = value;
        } else if (opt == "--log") {
            out.logPath = value;
        } else if (opt == "--pos") {
            if (!ToPair(value, ',', n, m)) return bad("--pos wants X,Y");
            out.windowPosition = {n, m};
        } else if (opt == "--size") {
            if (!ToPair(value, 'x', n, m) || n < 600 || m < 460 || n > 4000 || m > 4000)
                return bad("--size wants WxH, at least 600x460");
            out.board.width = n;
            out.board.height = m;
        } else if (opt == "--origin") {
            if (!ToPair(value, ',', n, m)) return bad("--origin wants X,Y");
            out.board.gameOrigin = {n, m};
        } else if (opt == "--sidebar") {
            if (!ToSideBarMark(value, n)) return bad("--sidebar wants " + SideBarMarkChoices());
            out.board.anchorKind = AnchorKind::SideBarMark;
            out.board.sideBarMark = n;
        } else if (opt == "--sidebar-beside") {
            if (!ToSideBarMark(value, n)) return bad("--sidebar-beside wants " + SideBarMarkChoices());
            out.board.sideBarBeside = true;
            out.board.sideBarMark = n;
        } else if (opt == "--scale") {
            double scale = 0;
            if (!ToDecimal(value, kMinPageScale, kMaxPageScale, scale)) return bad("--scale wants a factor from 0.8 to 3.0");
            out.board.scale = scale;
        } else if (opt == "--enlarge") {
            if (!EnlargementFromName(value, out.board.enlarge))
                return bad("--enlarge wants board, nearest, bilinear, bicubic or lanczos");
        } else if (opt == "--colour-shift") {
            if (!ToInt(value, n) || n < -64 || n > 64) return bad("--colour-shift wants -64..64");
            out.board.colourShift = n;
        } else if (opt == "--gamma") {
            if (!ToDecimal(value, 0.5, 2.0, out.board.gamma)) return bad("--gamma wants 0.5..2.0");
        } else if (opt == "--offset") {
            const size_t comma = value.find(',');
            if (comma == std::string::npos || !ToDecimal(value.substr(0, comma), 0.0, 0.999, out.board.offsetX) ||
                !ToDecimal(value.substr(comma + 1), 0.0, 0.999, out.board.offsetY))
                return bad("--offset wants X,Y, each from 0 to below 1 shown pixel");
        } else if (opt == "--noise") {
            if (!ToInt(value, n) || n < 0 || n > 255) return bad("--noise wants 0..255");
            out.board.noise.amplitude = n;
        } else if (opt == "--noise-seed") {
            if (!ToInt(value, n)) return bad("--noise-seed wants a number");
            out.board.noise.seed = static_cast<uint32_t>(n);
        } else if (opt == "--look-seed") {
            if (!ToInt(value, n) || n < 0) return bad("--look-seed wants a number from 0 up");
            out.board.lookSeed = static_cast<uint32_t>(n);
        } else if (opt == "--write-look") {
            if (value.empty()) return bad("--write-look needs a folder");
            out.writeLookFolder = value;
        } else if (opt == "--ok-variant" || opt == "--play-variant") {
            if (!ToInt(value, n) || n < 0 || n > 1) return bad(opt + " wants 0 or 1");
            (opt == "--ok-variant" ? out.board.okVariant : out.board.playVariant) = n;
        } else if (opt == "--heading") {
            if (value == "points") out.board.resultsHeading = art::ResultsHeading::Points;
            else if (value == "lastgame") out.board.resultsHeading = art::ResultsHeading::LastGame;
            else if (value == "playagain") out.board.resultsHeading = art::ResultsHeading::PlayAgain;
            else return bad("--heading wants points, lastgame or playagain");
        } else if (opt == "--colours") {
            std::vector<int> colours;
            size_t start = 0;
            while (start <= value.size()) {
                const size_t comma = value.find(',', start);
                const std::string part = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (!ToInt(part, n) || n < 1 || n > 10) return bad("--colours wants numbers 1..10");
                colours.push_back(n);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            out.board.rules.colours = colours;
        } else if (opt == "--shots") {
            if (!ToInt(value, n) || n < 1) return bad("--shots wants a positive number");
            out.board.rules.shotLimit = n;
        } else if (opt == "--seed") {
            if (!ToInt(value, n)) return bad("--seed wants a number");
            out.board.rules.seed = static_cast<uint64_t>(static_cast<uint32_t>(n));
        } else if (opt == "--loading") {
            if (!ToInt(value, n) || n < 0) return bad("--loading wants milliseconds, 0 or more");
            out.loadingMs = n;
        } else if (opt == "--show-delay" || opt == "--show-jitter") {
            if (!ToInt(value, n) || n < 0 || n > 60000) return bad(opt + " wants milliseconds, 0 to 60000");
            (opt == "--show-delay" ? out.board.showDelayMs : out.board.showJitterMs) = static_cast<uint32_t>(n);
        } else if (opt == "--shot-clock") {
            if (!ToInt(value, n) || n < 0) return bad("--shot-clock wants milliseconds, 0 for none");
            out.shotClockMs = n;
        } else if (opt == "--until") {
            if (value != "results" && value != "lobby") return bad("--until wants results or lobby");
            out.playUntil = value;
        } else {
            return bad("unknown option " + opt);
        }
    }
    return true;
}

// One pass over the characters, with current holding the argument being built. A quote left open
// runs to the end of the line, and what was collected is still returned.
std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> args;
    std::string current;
    // any records that an argument has begun, even with no characters yet. This keeps "" as an
    // empty argument, while a run of blanks adds none.
    bool inQuotes = false, any = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\\') {
            size_t slashes = 0;
            while (i < line.size() && line[i] == '\\') {
                ++slashes;
                ++i;
            }
            // Before a quote, each pair of backslashes gives one, and an odd one left over makes
            // the quote literal. Three backslashes and a quote give one backslash and a quote
            // character; two give one backslash and switch quoting on or off. i stays on the
            // quote, which the loop's own ++i then passes.
            if (i < line.size() && line[i] == '"') {
                current.append(slashes / 2, '\\');
                if (slashes % 2 == 1) {
                    current += '"';
                } else {
                    inQuotes = !inQuotes;
                }
                any = true;
            } else {
                current.append(slashes, '\\');
                any = true;
                // The inner loop has stopped one past the last backslash. Stepping back lets the
                // loop's ++i land on that character, which would otherwise be lost.
                --i;
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
            any = true;
        } else if ((c == ' ' || c == '\t') && !inQuotes) {
            if (any) args.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any) args.push_back(current);
    return args;
}

}  // namespace tw::board
