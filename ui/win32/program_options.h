// The "Program options" dialog (template 130): the window side of
// ProgramOptionsModel. Every user action on a control goes to the model, and
// the model's view is put back on the controls afterwards, so the rules live
// in one place. OK writes the settings file, calls `onSaved` (the main
// window raises its engine's settings-changed flag) and hands the values
// over; a save that failed is reported in a message box, and the values are
// handed over all the same.
//
//   CProgramOptions dialog(mainWindow, settings, file, shell, playIcon, folderIcon,
//                          [&] { engine.SettingsChanged(); });
//   if (dialog.DoModal() == IDOK) { settings = dialog.Accepted(); ...re-apply AlwaysOnTop... }
#pragma once

#include <windows.h>
// ProgramOptionsModel::PlaySound, not the multimedia macro of that name.
#ifdef PlaySound
#undef PlaySound
#endif

#include <functional>
#include <string>

#include "ui/options_rules.h"
#include "ui/win32/dlg/dialog.h"

namespace tw {

class CProgramOptions : public dlg::Dialog {
public:
    // `inUse`, `file`, `shell` and `onSaved` as for ProgramOptionsModel. The
    // icons belong to the caller (loaded once at start-up, 16 x 16) and are
    // only shown on the play and browse buttons.
    CProgramOptions(HWND parent, Settings& inUse, CConfig file, ShellPort& shell, HICON playIcon, HICON folderIcon,
                    std::function<void()> onSaved);
    ~CProgramOptions() override;

    // Runs the dialog; IDOK after OK (the file was written, or the failure
    // was reported), IDCANCEL otherwise (nothing was written).
    int DoModal();

    // What the controls show (for callers and tests).
    const OptionsView& View() const { return model_.View(); }
    // After IDOK: the settings the program uses from now on.
    const Settings& Accepted() const { return outcome_.accepted; }
    // After IDOK: whether the settings file took them.
    bool Saved() const { return outcome_.saved; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHScroll(int code, int position, HWND control) override;

private:
    void BindControls();
    // Puts the model's view on the controls.
    void ShowView();
    void OnPlaySound();
    void OnBrowse();
    void OnSoundFileEdited();

    ProgramOptionsModel model_;
    OptionsOutcome outcome_;
    HICON playIcon_;
    HICON folderIcon_;
    // Set while ShowView writes the controls, so the edit box's change
    // notification does not feed the text back as a user edit.
    bool showing_ = false;
};

}  // namespace tw
