#include "ui/settings.h"

#include <type_traits>

#include "ui/config.h"

namespace tw {
namespace {

using enum SettingEditor;

// Columns: section, key, member, default, repair, editor (the options dialog
// unless named).
constexpr SettingField kSettingFields[] = {
    {"SPEED",      "PlaySpeed:",         &Settings::playSpeed,         kDefaultPlaySpeed,  KeepPlaySpeedInRange},
    {"GENERAL",    "AlwaysHint:",        &Settings::alwaysHint,        true},
    {"GENERAL",    "MinimizeToTray:",    &Settings::minimizeToTray,    false},
    {"GENERAL",    "AlwaysOnTop:",       &Settings::alwaysOnTop,       true},
    {"AUTO-PLAY",  "AlwaysPlayAgain:",   &Settings::alwaysPlayAgain,   true,               PlayAgainUnderATimeLimit},
    {"AUTO-PLAY",  "PlayTime:",          &Settings::playTime,          kPlayTimeNeverStop},
    {"SOUND",      "PlaySoundOnStart2:", &Settings::playSoundOnStart2, false},
    {"SOUND",      "SoundFile:",         &Settings::soundFile,         kDefaultSoundFile},
    {"TICKER",     "Host",               &Settings::tickerHost,        "",                 nullptr, ByHand},
    {"SITE",       "MakerHost",          &Settings::makerHost,         "",                 nullptr, ByHand},
    {"SITE",       "GameHost",           &Settings::gameHost,          "",                 nullptr, ByHand},
    {"LOOK",       "Name",               &Settings::lookName,          "",                 nullptr, LookDialog},
    {"WINDOW",     "Left",               &Settings::windowLeft,        kWindowNotPlaced,   nullptr, MainWindow},
    {"WINDOW",     "Top",                &Settings::windowTop,         kWindowNotPlaced,   nullptr, MainWindow},
    {"WINDOW",     "Collapsed",          &Settings::windowCollapsed,   false,              nullptr, MainWindow},
    {"KEYS",       "Stop",               &Settings::stopKey,           "Pause",            nullptr, ByHand},
    {"KEYS",       "StopOnMouse",        &Settings::stopOnMouse,       true,               nullptr, ByHand},
};

// The visitor is compiled once for each member type. Strings need their own branch because their
// default is held as const char*; asking the variant for std::string would not compile.
void SetDefault(const SettingField& field, Settings& settings) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, std::string>) {
                settings.*member = std::get<const char*>(field.defaultValue);
            } else {
                settings.*member = std::get<T>(field.defaultValue);
            }
        },
        field.member);
}

void Read(const SettingField& field, const CConfig& file, Settings& settings) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, int>) {
                settings.*member = file.GetInt(field.section, field.key, std::get<int>(field.defaultValue));
            } else if constexpr (std::is_same_v<T, bool>) {
                const bool def = std::get<bool>(field.defaultValue);
                // Any non-zero number counts as true, so a 2 in the file loads as true and is
                // written back as 1.
                settings.*member = file.GetInt(field.section, field.key, def ? 1 : 0) != 0;
            } else {
                settings.*member = file.GetString(field.section, field.key, std::get<const char*>(field.defaultValue));
            }
        },
        field.member);
}

// std::visit needs the same return type from every alternative, so WriteInt and WriteString must
// keep matching result types.
bool Write(const SettingField& field, const Settings& settings, const CConfig& file) {
    return std::visit(
        [&](auto member) {
            const auto& value = settings.*member;
            using T = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int>) {
                return file.WriteInt(field.section, field.key, value);
            } else if constexpr (std::is_same_v<T, bool>) {
                return file.WriteInt(field.section, field.key, value ? 1 : 0);
            } else {
                return file.WriteString(field.section, field.key, value);
            }
        },
        field.member);
}

bool SaveRowsOf(SettingEditor editor, const Settings& settings, const CConfig& file) {
    bool ok = true;
    for (const SettingField& field : kSettingFields) {
        if (field.editor == editor) ok &= Write(field, settings, file);
    }
    return ok;
}

}  // namespace

// The table is constexpr, so it is ready even for a Settings constructed during static
// initialisation.
Settings::Settings() {
    for (const SettingField& field : kSettingFields) SetDefault(field, *this);
}

void KeepPlaySpeedInRange(Settings& settings) {
    // An outside value goes to the default and not to the nearest end: 0 and 11 both become 2.
    if (settings.playSpeed < kMinPlaySpeed || settings.playSpeed > kMaxPlaySpeed) {
        settings.playSpeed = kDefaultPlaySpeed;
    }
}

void PlayAgainUnderATimeLimit(Settings& settings) {
    // PlayTime 5 switches play again on; 6 leaves it as it was.
    if (settings.playTime < kPlayTimeNeverStop) settings.alwaysPlayAgain = true;
}

std::span<const SettingField> SettingFields() { return kSettingFields; }

const SettingField* FindSettingField(SettingField::Member member) {
    for (const SettingField& field : kSettingFields) {
        // Variants are equal only when they hold the same member type and the same member. The
        // returned pointer stays valid because the table lives as long as the program.
        if (field.member == member) return &field;
    }
    return nullptr;
}

void RepairSettings(Settings& settings) {
    for (const SettingField& field : kSettingFields) {
        if (field.repair != nullptr) field.repair(settings);
    }
}

void ResetEditableSettings(Settings& settings) {
    for (const SettingField& field : kSettingFields) {
        // Rows edited by hand or by the look dialog are skipped, so Default cannot drop a host or
        // the look in use.
        if (field.editor == SettingEditor::OptionsDialog) SetDefault(field, settings);
    }
}

Settings LoadSettings(const CConfig& file) {
    Settings settings;
    for (const SettingField& field : kSettingFields) Read(field, file, settings);
    // Must wait until every row is read: AlwaysPlayAgain comes before PlayTime in the table, so
    // repairing row by row would still see the default PlayTime of 6 and miss a limit in the file.
    RepairSettings(settings);
    return settings;
}

bool SaveLookSetting(const Settings& settings, const CConfig& file) {
    return SaveRowsOf(SettingEditor::LookDialog, settings, file);
}

bool SaveWindowSettings(const Settings& settings, const CConfig& file) {
    return SaveRowsOf(SettingEditor::MainWindow, settings, file);
}

bool SaveSettings(const Settings& settings, const CConfig& file) {
    return SaveRowsOf(SettingEditor::OptionsDialog, settings, file);
}

}  // namespace tw
