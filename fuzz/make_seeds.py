#!/usr/bin/env python3
"""Writes the seed corpora in fuzz/corpus/<target>/.

The targets read their input with libFuzzer's FuzzedDataProvider: strings and
byte blocks from the front, numbers and flags from the back. `Input` below
builds inputs the same way, so each seed is written as the sequence of values
the target consumes. Run it after changing what a target reads.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


class Input:
    """Mirror of FuzzedDataProvider: front bytes, and back bytes in consumption order."""

    def __init__(self):
        self.front = bytearray()
        self.back = bytearray()  # first consumed first

    def int_in_range(self, lo, hi, value, size_bytes=8):
        assert lo <= value <= hi, (lo, value, hi)
        span = hi - lo
        offset = value - lo
        count = 0
        while count * 8 < size_bytes * 8 and (span >> (count * 8)) > 0:
            count += 1
        # The first consumed byte is the most significant one.
        for i in reversed(range(count)):
            self.back.append((offset >> (8 * i)) & 0xFF)
        return self

    def uint8(self, value):
        return self.int_in_range(0, 255, value, 1)

    def int32(self, value):
        return self.int_in_range(-(2 ** 31), 2 ** 31 - 1, value, 4)

    def uint32(self, value):
        return self.int_in_range(0, 2 ** 32 - 1, value, 4)

    def boolean(self, value):
        return self.uint8(1 if value else 0)

    def string(self, text):
        data = text.encode("latin-1") if isinstance(text, str) else bytes(text)
        self.front += data.replace(b"\\", b"\\\\") + b"\\ "
        return self

    def raw(self, data):
        self.front += data.encode("latin-1") if isinstance(data, str) else bytes(data)
        return self

    def bytes(self):
        return bytes(self.front) + bytes(reversed(self.back))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("latin-1"))


# ---- ticker: plain ticker files ---------------------------------------------------------

def ticker_seeds():
    write("ticker", "one_record", "12/24/2019 8:00 AM\n12/31/2019 11:30 PM\n3600\nALL\n"
                                  "Season's greetings from Dalvo\n")
    write("ticker", "clock_forms", "12/24/2019 8:00 PM\r\n12/24/2019 12:30 AM\r\n5\r\nKORRO\r\nFirst\r\n"
                                   "12/24/2019 12:30 PM\r\n12/24/2019 14:30\r\n0\r\nOTHER\r\nSecond\r\n")
    write("ticker", "dash_and_bad_date", "12/24/2019-8:00\n1/1/2030 - 9:15 PM\n  -12x\nDALVO\nKept\n"
                                         "12/24/2019\n1/1/2030 1:00\n10\nALL\nDropped\n")
    write("ticker", "blank_lines_no_final_break", "\n\n1/1/2000 0:00 AM\n\n12/31/2099 11:59 PM\r\r\n"
                                                  "2147483647\nFENWIX\nOne ... two\n\n"
                                                  "1/1/2000 0:00\n1/1/2001 0:00\n7\nALL\nlast")


# ---- ini: control bytes, the key to write, a key to watch, the file ---------------------

SETTINGS = ("[SPEED]\r\nPlaySpeed:=2\r\n[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\n"
            "AlwaysOnTop:=1\r\n[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\n"
            "[SOUND]\r\nPlaySoundOnStart2:=0\r\nSoundFile:=Varnhold.wav\r\n")
ODD_NUMBERS = ("[SPEED]\nPlaySpeed:=11\n[GENERAL]\nAlwaysHint:=5\nAlwaysOnTop:=abc\n"
               "MinimizeToTray:= -0x1F\n[AUTO-PLAY]\nPlayTime:=3\nAlwaysPlayAgain:=0\n"
               "[SOUND]\nPlaySoundOnStart2:=99999999999999\n")


USERS_FILE = ("; Varnhold.ini, kept by hand\r\n; the speed I like\r\n\r\n" + SETTINGS +
              "\r\n; hosts for my own test server\r\n[TICKER]\r\nHost=http://127.0.0.1:8080\r\n"
              "[SITE]\r\nMakerHost=www.varnhold.example\r\nGameHost=www.dalvo.example\r\n"
              "[LOOK]\r\nName=learned\r\n\r\n" +
              "".join("[OLD-%d]\r\n; left from version %d\r\nWindowX:=%d\r\nWindowY:=%d\r\nnote=%s\r\n"
                      % (n, n, 100 + n, 200 - n, "x" * (n * 3)) for n in range(24)) +
              "[speed]\r\nplayspeed:=9\r\n  SoundFile  =  \"C:\\Sounds\\ding.wav\"  \r\n"
              "[GENERAL]\r\nAlwaysHint:=0\r\n=no name\r\nno value line\r\n[unclosed\r\n\r\n")


def ini_seed(mode, small_buffer, section, key, value, other_section, other_key, text):
    i = Input().uint8(mode).int_in_range(-2, 40, small_buffer)
    i.string(section).string(key).string(value).string(other_section).string(other_key).raw(text)
    return i.bytes()


def ini_seeds():
    write("ini", "settings_write_sound", ini_seed(0, 13, "SOUND", "SoundFile:", "ding.wav",
                                                  "SPEED", "PlaySpeed:", SETTINGS))
    write("ini", "odd_numbers", ini_seed(0, 30, "SPEED", "PlaySpeed:", "10", "auto-play", "playtime:",
                                         ODD_NUMBERS))
    # Mode 49: a SoundFile of 100,000 characters in the file; a quoted value.
    write("ini", "long_sound_file", ini_seed(49, 40, "SOUND", "SoundFile:", "  'C:\\Sounds\\ding.wav'  ",
                                             "GENERAL", "AlwaysHint:", "[GENERAL]\nAlwaysHint:=0\n"))
    # Mode 18: a value of 32,767 characters written.
    write("ini", "long_value", ini_seed(18, 40, "SOUND", "SoundFile:", "C:\\Sounds\\", "SOUND", "soundfile:",
                                        SETTINGS))
    write("ini", "new_section_in_empty_file", ini_seed(0, 1, "AUTO-PLAY", "PlayTime:", "0", "", "", ""))
    write("ini", "utf16_file", ini_seed(0, 5, "SPEED", "PlaySpeed:", "3", "SPEED", "PlaySpeed:",
                                        "\xff\xfe[\x00S\x00]\x00"))
    # A settings file as a user keeps it, 3 KB (inputs may have 4 KiB):
    # comments, blank lines, every section, the hosts and the look, sections
    # and keys of other versions, a repeated section, keys in other cases;
    # the reader and the writer go far past the short files above.
    write("ini", "users_long_file", ini_seed(0, 40, "LOOK", "Name", "learned", "ticker", "host", USERS_FILE))


# ---- glyph: digit lines and free pictures ------------------------------------------------

# Style 2002 glyphs in table order: (character, rows of runs).
DIGITS = [
    ("5", [[2, 5, 1], [2, 2, 4], [1, 2, 5], [1, 5, 2], [1, 2, 2, 2, 1], [5, 2, 1], [5, 2, 1], [1, 2, 2, 2, 1], [2, 4, 2]]),
    ("6", None), ("2", None), ("0", None), ("7", None), ("3", None), ("1", None), ("4", None), ("8", None), ("9", None),
]
ORDER = [d[0] for d in DIGITS]


def digit_line(digits, share, tolerance=25, noisy=False, left=1, cut_right=False, top=1, bottom=1):
    i = Input().int_in_range(0, 3, 0)  # digit line
    i.int_in_range(0, 60, tolerance).int_in_range(0, 3, 0)  # ink: black
    i.boolean(noisy).int_in_range(-1, 2, left).int_in_range(0, 7, 0 if cut_right else 1)
    i.int_in_range(0, 2, top).int_in_range(1, 2, bottom).int_in_range(1, 6, len(digits))
    for d, s in zip(digits, share):
        i.int_in_range(0, 9, ORDER.index(d)).boolean(s)
    return i.bytes()


def free_picture(style_choice, tolerance, trim, rect, width, height, pixels, gap=None, depth_choice=0):
    """Colours: 0 background (white), 1 ink (black), 2 and 3 near the ink."""
    i = Input().int_in_range(0, 3, 1)
    i.int_in_range(0, 3, style_choice)
    i.int_in_range(0, 3, 0)  # ink black
    i.int_in_range(0, 2, 0)  # background white
    if tolerance == 25:
        i.boolean(True)
    else:
        i.boolean(False).int_in_range(-2, 300, tolerance)
    i.int_in_range(0, 3, 1 if trim else 0)
    if gap is None:
        i.int_in_range(0, 3, 1)
    else:
        i.int_in_range(0, 3, 0).int32(gap)
    left, top, right, bottom = rect
    i.int_in_range(0, 5, 0)  # base 0
    i.int_in_range(-4, 44, left).int_in_range(-4, 20, top)
    i.int_in_range(-2, 48, right - left).int_in_range(-2, 24, bottom - top)
    i.int_in_range(0, 7, depth_choice).int_in_range(0, 40, width).int_in_range(0, 16, height)
    i.int_in_range(0, 3, 0)  # no extra colours
    i.raw(bytes(pixels))
    return i.bytes()


def render(rows):
    out = []
    for runs in rows:
        ink = False
        line = []
        for r in runs:
            line += [1 if ink else 0] * r
            ink = not ink
        out.append(line)
    return out


def glyph_seeds():
    write("glyph", "one_and_seven", digit_line("17", [False, True]))
    write("glyph", "digits_noisy", digit_line("5038", [False, False, True, False], tolerance=40, noisy=True))
    write("glyph", "ink_in_first_column", digit_line("42", [False, True], left=-1))
    write("glyph", "touches_right_edge", digit_line("17", [True, False], left=2, cut_right=True))
    five = render(DIGITS[0][1])
    pixels = [p for row in five for p in row] + [0] * 8  # empty bottom row
    write("glyph", "five_alone", free_picture(1, 25, True, (0, 0, 7, 9), 8, 10, pixels))
    write("glyph", "no_ink", free_picture(1, 25, True, (0, 0, 11, 4), 12, 5, [0] * 60))
    write("glyph", "style_2001", free_picture(0, 0, False, (-2, -1, 9, 9), 8, 10, pixels, gap=1))


# ---- template: area, template, rectangle --------------------------------------------------

def picture(i, width, height, pixels, max_w, max_h, depth_choice=0):
    i.int_in_range(0, 7, depth_choice).int_in_range(0, max_w, width).int_in_range(0, max_h, height)
    i.int_in_range(0, 3, 0)
    i.raw(bytes(pixels))


def template_seed(tolerance_choice, area, cut=None, free=None, rect=(0, 0, 47, 31), tolerance=None):
    i = Input().int_in_range(0, 7, tolerance_choice)
    if tolerance is not None:
        i.int_in_range(0, 40, tolerance)
    aw, ah, apix = area
    picture(i, aw, ah, apix, 48, 32)
    if cut is not None:
        x0, y0, w, h, change = cut
        i.boolean(True).int_in_range(0, aw - 1, x0).int_in_range(0, ah - 1, y0)
        i.int_in_range(1, aw - x0, w).int_in_range(1, ah - y0, h)
        if change is None:
            i.boolean(False)
        else:
            index, xor = change
            i.boolean(True).int_in_range(0, w * h - 1, index).int_in_range(1, 0x1F, xor)
        i.int_in_range(0, 4, 1)  # 24-bit
    else:
        if aw > 0 and ah > 0:
            i.boolean(False)
        tw, th, tpix = free
        picture(i, tw, th, tpix, 56, 40)
    left, top, right, bottom = rect
    i.int_in_range(0, 6, 0)  # base 0
    i.int_in_range(-6, 52, left).int_in_range(-6, 36, top)
    i.int_in_range(-3, 60, right - left).int_in_range(-3, 44, bottom - top)
    return i.bytes()


def template_seeds():
    # 40 x 14 area of a pattern (colours 0..2: black, white, grey).
    area = [((x * 7 + y * 3) // 5) % 3 for y in range(14) for x in range(40)]
    write("template", "cut_at_10_4", template_seed(0, (40, 14, area), cut=(10, 4, 26, 8, None),
                                                   rect=(0, 0, 39, 13)))
    write("template", "one_pixel_off_tolerance_25", template_seed(4, (40, 14, area), cut=(3, 2, 6, 5, (7, 25 % 32)),
                                                                  tolerance=25, rect=(-2, -1, 41, 15)))
    write("template", "larger_than_area", template_seed(0, (10, 6, area[:60]), free=(12, 6, [0] * 72)))
    write("template", "empty_area", template_seed(0, (0, 0, []), free=(2, 2, [1, 1, 1, 1])))
    twice = [1 if (x % 10 in (2, 3) and y % 5 in (1, 2)) else 0 for y in range(10) for x in range(20)]
    write("template", "found_twice", template_seed(0, (20, 10, twice), free=(4, 4, [0, 0, 0, 0, 0, 1, 1, 0,
                                                                                   0, 1, 1, 0, 0, 0, 0, 0])))


# ---- paths: base directory, file name, module path -------------------------------------

def paths_seed(base, name, module):
    return Input().string(base).string(name).raw(module).bytes()


def paths_seeds():
    write("paths", "plain_name", paths_seed("C:\\Prog", "ding.wav", "C:\\Games\\Tool\\app.exe"))
    write("paths", "name_with_drive", paths_seed("C:/Prog", "D:\\Sounds\\ding.wav", "C:\\Games\\Tarnwick\\tarnwick.exe"))
    write("paths", "sub_folder", paths_seed("C:\\Prog\\\\", "sub\\ding.wav", "app.exe"))
    write("paths", "network_base", paths_seed("\\\\server\\share/", "..\\x.y.wav", "\\\\server\\share\\app"))


# ---- look: the template size to expect (an index), then the file ------------------------

LOOK_SIZES = [(11, 11), (35, 6), (17, 11), (13, 9), (17, 9), (6, 4), (26, 8), (7, 25), (6, 25), (7, 23), (1, 1), (0, 3)]


def bmp_file(width, height, bits=24, info_size=40, top_down=False):
    stride = (width * bits // 8 + 3) & ~3
    pixels = bytes((x * 11 + y * 23) & 0xFF for y in range(height) for x in range(stride))
    info = (info_size.to_bytes(4, "little") + width.to_bytes(4, "little", signed=True)
            + (-height if top_down else height).to_bytes(4, "little", signed=True)
            + (1).to_bytes(2, "little") + bits.to_bytes(2, "little") + bytes(info_size - 16))
    offset = 14 + info_size
    header = b"BM" + (offset + len(pixels)).to_bytes(4, "little") + bytes(4) + offset.to_bytes(4, "little")
    return header + info + pixels


def look_seed(size, data):
    return Input().int_in_range(0, len(LOOK_SIZES) - 1, LOOK_SIZES.index(size)).raw(data).bytes()


def look_seeds():
    write("look", "frame_corner", look_seed((11, 11), bmp_file(11, 11)))
    write("look", "play_top_down_v5", look_seed((26, 8), bmp_file(26, 8, info_size=124, top_down=True)))
    write("look", "marker_truncated", look_seed((6, 4), bmp_file(6, 4)[:-7]))
    write("look", "ok_8_bits", look_seed((17, 9), bmp_file(17, 9, bits=8)))
    write("look", "wrong_size", look_seed((7, 25), bmp_file(7, 23)))


if __name__ == "__main__":
    ticker_seeds()
    ini_seeds()
    glyph_seeds()
    template_seeds()
    paths_seeds()
    look_seeds()
    sys.exit(0)
