// The "Program options" dialog (template 130): the window side of
// ProgramOptionsModel. Every user action on a control goes to the model, and
// the model's view is put back on the controls afterwards, so the rules live
// in one place. OK writes the settings file and calls `onSaved` (the main
// window tells its engine); the caller then reloads the settings.
//
//   CProgramOptions dialog(mainWindow, playIcon, folderIcon, settings, [&] { engine.SettingsChanged(); });
//   if (dialog.DoModal() == IDOK) { ...reload the settings, re-apply AlwaysOnTop... }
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
    // The icons belong to the caller (loaded once at start-up, 16 x 16) and
    // are only shown on the play and browse buttons. `settings` are the main
    // window's.
    CProgramOptions(HWND parent, HICON playIcon, HICON folderIcon, Settings& settings, std::function<void()> onSaved);
    ~CProgramOptions() override;

    // Runs the dialog; IDOK after OK (the file was written), IDCANCEL
    // otherwise (nothing was written).
    int DoModal();

    // What the controls show (for callers and tests).
    const OptionsView& View() const { return model_.View(); }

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
    HICON playIcon_;
    HICON folderIcon_;
    // Set while ShowView writes the controls, so the edit box's change
    // notification does not feed the text back as a user edit.
    bool showing_ = false;
};

}  // namespace tw
