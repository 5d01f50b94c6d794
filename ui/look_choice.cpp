/*
 * Changes the look named in the settings by editing a copy, and replaces the caller's settings
 * only once the settings file has taken the new name.
 */
#include "ui/look_choice.h"

#include "screen/template_pack.h"

namespace tw {

bool SaveLearnedLook(const LookLearner& learner, std::string_view name, std::string_view modulePath,
                     Settings& settings, const CConfig& file, std::string& message) {
    return SaveLearnedLookInto(learner, name, LookFolder(modulePath, name), settings, file, message);
}

bool SaveLearnedLookInto(const LookLearner& learner, std::string_view name, const std::string& folder,
                         Settings& settings, const CConfig& file, std::string& message) {
    // An empty name is refused here because in the settings it stands for the built-in look.
    if (name.empty() || !IsValidLookName(name)) {
        message = "A look's name is one plain folder name (no \\ / : and at most 64 characters).";
        return false;
    }
    if (!learner.Save(folder, message)) return false;
    Settings changed = settings;
    changed.lookName = std::string(name);
    if (!SaveLookSetting(changed, file)) {
        // Appended, so the player still reads what the learner reported; the look's files written
        // above stay on disk.
        message += " The settings file cannot be written: the look in use stays as it was.";
        return false;
    }
    settings = changed;
    message += " Look \"" + std::string(name) + "\" is now in use.";
    return true;
}

bool UseBuiltInLook(Settings& settings, const CConfig& file, std::string& message) {
    Settings changed = settings;
    changed.lookName.clear();
    // On failure only the copy has lost its name, so `settings` still names the previous look.
    if (!SaveLookSetting(changed, file)) {
        message = "The settings file cannot be written: the look in use stays as it was.";
        return false;
    }
    settings = changed;
    message = "The built-in look is in use again.";
    return true;
}

}  // namespace tw
