// The user's settings and the one table that describes them.
//
// Each setting is one member of `Settings` and one row of the settings table
// (SettingFields()): its section and key in the settings file, its default,
// the repair a loaded value gets and who edits it. Loading, saving, the
// defaults and the options dialog's Default button all walk that table, and
// the two repair rules below are the only copies of those rules in the
// program; a new setting is a member and a row.
//
// The settings file ("Varnhold.ini" beside the executable, ui/config.h) is
// INI text, sections in table order, keys ending in ':' where the table says
// so, integers and booleans as decimal text (booleans 0 or 1):
//
//   [SPEED]      PlaySpeed:=2
//   [GENERAL]    AlwaysHint:=1  MinimizeToTray:=0  AlwaysOnTop:=1
//   [AUTO-PLAY]  AlwaysPlayAgain:=1  PlayTime:=6
//   [SOUND]      PlaySoundOnStart2:=0  SoundFile:=Varnhold.wav
//   [TICKER]     Host=          [SITE]  MakerHost=  GameHost=   (by hand only)
//   [LOOK]       Name=                     (by hand, or the look-learning dialog)
//   [WINDOW]     Left=  Top=  Collapsed=   (the main window, when it closes)
//   [KEYS]       Stop=Pause  StopOnMouse=1 (by hand only; ui/stop_key.h names the keys)
//
// Plain values: whoever owns a Settings reads and writes it on the main
// window's thread.
#pragma once

#include <span>
#include <string>
#include <variant>

namespace tw {

class CConfig;

// Play-time list indices: 0 "1 hour" ... 5 "24 hour", 6 "Never Stop".
constexpr int kPlayTimeNeverStop = 6;
// PlaySpeed: 1 (fastest) .. 10; the wait between two actions is 301 ms x
// PlaySpeed.
constexpr int kMinPlaySpeed = 1;
constexpr int kMaxPlaySpeed = 10;
constexpr int kDefaultPlaySpeed = 2;
constexpr const char* kDefaultSoundFile = "Varnhold.wav";
// The main window's place before it was ever closed: the system places it.
constexpr int kWindowNotPlaced = -1000000;

struct Settings {
    // Every member at its default from the settings table, so the program
    // behaves the same without a file.
    Settings();

    int playSpeed{};
    bool alwaysHint{};
    bool minimizeToTray{};
    bool alwaysOnTop{};
    bool alwaysPlayAgain{};
    int playTime{};  // list index; other values mean no limit
    bool playSoundOnStart2{};
    std::string soundFile;
    // Web hosts the user may name in the file (ui/site_hosts.h checks them);
    // empty means the compiled-in host.
    std::string tickerHost;
    std::string makerHost;
    std::string gameHost;
    // The look in use: a folder looks\<name>\ beside the program whose
    // template pictures replace the built-in ones (screen/template_pack.h);
    // empty means the built-in look.
    std::string lookName;
    // Where the main window was when it last closed (screen pixels of its
    // top-left corner; kWindowNotPlaced before that) and whether it was
    // collapsed to its buttons.
    int windowLeft{};
    int windowTop{};
    bool windowCollapsed{};
    // The global key that stops AutoPlay and Play Hint (a name of
    // ui/stop_key.h), and whether the player's own mouse movement stops
    // AutoPlay too.
    std::string stopKey;
    bool stopOnMouse{};

    friend bool operator==(const Settings&, const Settings&) = default;
};

// ---- The repair rules ----------------------------------------------------
// A PlaySpeed outside 1..10 becomes 2.
void KeepPlaySpeedInRange(Settings& settings);
// A time limit only makes sense when AutoPlay goes on from game to game: a
// PlayTime below 6 forces AlwaysPlayAgain on.
void PlayAgainUnderATimeLimit(Settings& settings);

// ---- The settings table --------------------------------------------------

// Who changes a setting. The options dialog shows, resets and saves its
// rows; the look-learning dialog writes its one row when the player saves a
// look or goes back to the built-in one; the main window writes its place
// when it closes; the others are only ever read (the user edits them in the
// file).
enum class SettingEditor { OptionsDialog, LookDialog, MainWindow, ByHand };

struct SettingField {
    using Member = std::variant<int Settings::*, bool Settings::*, std::string Settings::*>;
    using Value = std::variant<int, bool, const char*>;
    using Repair = void (*)(Settings&);

    // One constructor per member type, so a default always has its
    // member's type.
    constexpr SettingField(const char* section_, const char* key_, int Settings::*member_, int default_,
                           Repair repair_ = nullptr, SettingEditor editor_ = SettingEditor::OptionsDialog)
        : section(section_), key(key_), member(member_), defaultValue(std::in_place_type<int>, default_),
          repair(repair_), editor(editor_) {}
    constexpr SettingField(const char* section_, const char* key_, bool Settings::*member_, bool default_,
                           Repair repair_ = nullptr, SettingEditor editor_ = SettingEditor::OptionsDialog)
        : section(section_), key(key_), member(member_), defaultValue(std::in_place_type<bool>, default_),
          repair(repair_), editor(editor_) {}
    constexpr SettingField(const char* section_, const char* key_, std::string Settings::*member_,
                           const char* default_, Repair repair_ = nullptr,
                           SettingEditor editor_ = SettingEditor::OptionsDialog)
        : section(section_), key(key_), member(member_), defaultValue(std::in_place_type<const char*>, default_),
          repair(repair_), editor(editor_) {}

    const char* section;
    const char* key;  // as in the file, with its ':' where it has one
    Member member;
    Value defaultValue;
    // Applied after every row has been read, in table order; nullptr: the
    // value is used as read.
    Repair repair;
    SettingEditor editor;
};

// Every setting, in file order (the order loads and saves go in).
std::span<const SettingField> SettingFields();
// The row of a member; nullptr for a member without one.
const SettingField* FindSettingField(SettingField::Member member);

// Every row's repair, in table order: what a load applies to the values read.
void RepairSettings(Settings& settings);

// The options dialog's rows back to their defaults; the other rows keep their
// values. Writes nothing.
void ResetEditableSettings(Settings& settings);

// Reads every row from the file, a missing key giving its default (booleans
// are true for any non-zero value), then repairs.
Settings LoadSettings(const CConfig& file);

// Writes the look-learning dialog's row (the look in use). False when the
// write failed.
bool SaveLookSetting(const Settings& settings, const CConfig& file);

// Writes the main window's rows (its place and collapsed state). False when
// a write failed.
bool SaveWindowSettings(const Settings& settings, const CConfig& file);

// Writes the options dialog's rows in table order (booleans as 0 or 1),
// trying every key even after one failed. False when any write failed.
bool SaveSettings(const Settings& settings, const CConfig& file);

}  // namespace tw
