// What the control loop writes to the main window and the hint view,
// recorded for tests that run the loop without a window.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/control_loop.h"
#include "app/text_slots.h"

namespace tw::testing {

class RecordingSlots : public TextSlots {
public:
    void SetText(int slot, const std::string& text) override {
        texts[slot] = text;
        ++writes[slot];
    }
    void SetAutoPlayLook(bool running) override { looks.push_back(running); }
    std::map<int, std::string> texts;
    std::map<int, int> writes;
    std::vector<bool> looks;
};

class RecordingHints : public HintSink {
public:
    void SetStateText(const StateString& s) override { states.push_back(s); }
    void ShowActions(const ActionList& a) override { shown.push_back(a); }
    std::vector<StateString> states;
    std::vector<ActionList> shown;
};

}  // namespace tw::testing
