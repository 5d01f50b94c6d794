// Which look the assistant uses, as the look-learning dialog changes it:
// saving a learned look makes it the one in use (the settings file's
// `[LOOK] Name`), and the player can go back to the built-in look. The
// settings row is written only after the look's files were, so a failed save
// leaves the look in use as it was. Main thread only; the caller owns the
// settings and the settings file.
#pragma once

#include <string>
#include <string_view>

#include "screen/look_learner.h"
#include "ui/config.h"
#include "ui/settings.h"

namespace tw {

// Writes the learned look into looks\<name>\ beside the program at
// `modulePath` and names it in the settings. `message` says what happened
// (or why nothing changed); `settings.lookName` changes only on success.
bool SaveLearnedLook(const LookLearner& learner, std::string_view name, std::string_view modulePath,
                     Settings& settings, const CConfig& file, std::string& message);
// The same into `folder` (tests, or a folder chosen otherwise).
bool SaveLearnedLookInto(const LookLearner& learner, std::string_view name, const std::string& folder,
                         Settings& settings, const CConfig& file, std::string& message);

// Names no look in the settings: the built-in templates are used again. The
// look's files stay where they are.
bool UseBuiltInLook(Settings& settings, const CConfig& file, std::string& message);

}  // namespace tw
