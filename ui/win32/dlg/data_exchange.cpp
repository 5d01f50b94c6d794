#include "ui/win32/dlg/data_exchange.h"

#include <commctrl.h>

#include "ui/win32/dlg/dialog.h"
#include "ui/win32/dlg/window.h"

namespace tw::dlg {

HWND DataExchange::Item(int id) {
    HWND item = dialog_.Item(id);
    if (item == nullptr) ok_ = false;
    return item;
}

void DataExchange::Control(int id, Window& control) {
    HWND item = Item(id);
    // An object still bound to a different window makes Attach return false, which fails the pass.
    if (item == nullptr || control.Handle() == item) return;
    if (!control.Attach(item)) ok_ = false;
}

void DataExchange::Check(int id, int& value) {
    HWND item = Item(id);
    if (item == nullptr) return;
    if (saving_) {
        value = static_cast<int>(SendMessageW(item, BM_GETCHECK, 0, 0));
    } else {
        SendMessageW(item, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DataExchange::Text(int id, std::string& value) {
    // ItemText returns an empty string for a missing control, so this check keeps value from being
    // wiped.
    if (Item(id) == nullptr) return;
    if (saving_) {
        value = dialog_.ItemText(id);
    } else {
        dialog_.SetItemText(id, value);
    }
}

void DataExchange::ComboIndex(int id, int& index) {
    HWND item = Item(id);
    if (item == nullptr) return;
    if (saving_) {
        index = static_cast<int>(SendMessageW(item, CB_GETCURSEL, 0, 0));
    } else {
        SendMessageW(item, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

void DataExchange::SliderPosition(int id, int& position) {
    HWND item = Item(id);
    if (item == nullptr) return;
    if (saving_) {
        position = static_cast<int>(SendMessageW(item, TBM_GETPOS, 0, 0));
    } else {
        SendMessageW(item, TBM_SETPOS, TRUE, position);
    }
}

}  // namespace tw::dlg
