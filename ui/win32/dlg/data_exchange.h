// One pass of data exchange between a dialog's controls and its members,
// written once in Dialog::DoDataExchange for both directions:
//   saving  (UpdateData(true)):  controls → members
//   loading (UpdateData(false)): members → controls
// Control() binds a control object on the first pass in either direction.
#pragma once

#include <windows.h>

#include <string>

namespace tw::dlg {

class Dialog;
class Window;

class DataExchange {
public:
    DataExchange(Dialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}

    // False when a control named in the pass did not exist.
    bool Ok() const { return ok_; }

    // Binds `control` to control `id` unless it is bound already.
    void Control(int id, Window& control);
    // Check box or radio button: 0 unchecked, 1 checked, 2 indeterminate.
    void Check(int id, int& value);
    // Window text of an edit box, static or button.
    void Text(int id, std::string& value);
    // Selected index of a combo box, -1 for none.
    void ComboIndex(int id, int& index);
    // Position of a trackbar.
    void SliderPosition(int id, int& position);

private:
    HWND Item(int id);

    Dialog& dialog_;
    bool saving_;
    bool ok_ = true;
};

}  // namespace tw::dlg
