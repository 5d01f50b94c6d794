// A dialog from a resource template, run modally (DoModal) or modeless
// (Create), with its messages dispatched to virtual hooks and bound handlers.
//
//   class OptionsDialog : public tw::dlg::Dialog {
//   public:
//       OptionsDialog(HWND parent) : Dialog(130, parent) {
//           BindCommand(1036, [this] { PlaySound(); });
//       }
//   protected:
//       void DoDataExchange(tw::dlg::DataExchange& dx) override {
//           dx.Check(1043, alwaysOnTop_);
//           dx.Text(1040, soundFile_);
//       }
//       bool OnInitDialog() override {
//           Dialog::OnInitDialog();          // pushes the members into the controls
//           SetTimer(1, 500);
//           return true;                     // let the system set the focus
//       }
//       bool OnTimer(UINT_PTR id) override { ...; return true; }
//   };
//   OptionsDialog dialog(owner);
//   if (dialog.DoModal() == IDOK) ...
//
// Message order: handlers bound with BindMessage, then the hooks below;
// whatever is not handled goes to the system's default dialog processing, and
// so does a message whose handler throws.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace tw::dlg {

class DataExchange;

class Dialog {
public:
    Dialog(int templateId, HWND parent);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Runs the dialog until EndDialog; returns its result, or -1 if the
    // template could not be made into a window.
    INT_PTR DoModal();
    // Creates the dialog without a loop of its own (the caller's message loop
    // must pass messages through IsDialogMessage). False on failure.
    bool Create();
    // Ends the dialog with `result`: the modal run returns it; a modeless
    // dialog is destroyed and keeps it for Result().
    void EndDialog(INT_PTR result);
    INT_PTR Result() const { return result_; }

    HWND Handle() const { return hwnd_; }
    bool IsModal() const { return modal_; }

    // Data exchange between controls and members: save = true reads the
    // controls into the members, false writes the members into the controls.
    bool UpdateData(bool save);

    // `handler` runs for WM_COMMAND from control or menu item `id` with
    // notification `code` (0 = button click or menu command).
    void BindCommand(int id, std::function<void()> handler, int code = BN_CLICKED);
    // `handler` runs for every `message` (e.g. a private notification
    // message); its return value is the message's result.
    void BindMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler);

    // ---- Window helpers (harmless before the window exists) --------------
    RECT ClientRect() const;
    void Invalidate(bool erase = true) const;
    void Update() const;
    bool SetTimer(UINT_PTR id, UINT milliseconds) const;
    void KillTimer(UINT_PTR id) const;
    void SetTitle(const std::string& text) const;

    // ---- Control helpers -------------------------------------------------
    HWND Item(int id) const;
    LRESULT SendItem(int id, UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;
    bool IsChecked(int id) const;
    void SetCheck(int id, bool checked) const;
    bool IsItemEnabled(int id) const;
    void EnableItem(int id, bool enable) const;
    void ShowItem(int id, bool show) const;
    std::string ItemText(int id) const;
    void SetItemText(int id, const std::string& text) const;
    // The control's rectangle in this dialog's client coordinates.
    RECT ItemRect(int id) const;
    void MoveItem(int id, int x, int y, int width, int height, bool repaint) const;
    void SetButtonIcon(int id, HICON icon) const;
    // Trackbar (slider).
    void SetSliderRange(int id, int minimum, int maximum, bool redraw) const;
    void SetSliderTickFrequency(int id, int frequency) const;
    void SetSliderPosition(int id, int position, bool redraw) const;
    int SliderPosition(int id) const;
    // Combo box; -1 = no selection.
    void AddComboItem(int id, const std::string& text) const;
    int ComboSelection(int id) const;
    void SetComboSelection(int id, int index) const;

protected:
    // Dispatches one message; true when handled with `result` set.
    virtual bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

    virtual void DoDataExchange(DataExchange& dx);
    // Default: pushes the members into the controls. Return true to let the
    // system give the focus to the first control.
    virtual bool OnInitDialog();
    // Unbound WM_COMMAND; true if handled. Default: IDOK → OnOK, IDCANCEL → OnCancel.
    virtual bool OnCommand(int id, int code, HWND control);
    // Default: pull the controls and end with IDOK (stays open if that fails).
    virtual void OnOK();
    virtual void OnCancel();
    virtual bool OnTimer(UINT_PTR id);
    // Return true if painted (a PaintDC or CBufferDC was used).
    virtual bool OnPaint();
    // Return true when the background was handled; `erased` tells the system
    // whether it was drawn. Painted windows return true with erased = false.
    virtual bool OnEraseBkgnd(HDC dc, bool& erased);
    virtual void OnSize(UINT type, int width, int height);
    // A brush for the control's background, or nullptr for the default.
    virtual HBRUSH OnCtlColor(HDC dc, HWND control, UINT message);
    virtual void OnHScroll(int code, int position, HWND control);
    // Default: asks the bound control object to draw (Window::OnDrawItem).
    virtual bool OnDrawItem(int id, const DRAWITEMSTRUCT& item);
    virtual bool OnSysCommand(UINT command, LPARAM lp);
    virtual bool OnClose();
    virtual bool OnMouseMove(UINT flags, POINT point);
    virtual bool OnLButtonDown(UINT flags, POINT point);
    virtual HCURSOR OnQueryDragIcon();
    virtual void OnDestroy();

private:
    // Never lets an exception out: a handler that throws leaves the message
    // to the system's default dialog processing
    // (platform/win32/callback_boundary.h).
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept;
    bool DispatchCommand(int id, int code, HWND control);

    int templateId_;
    HWND parent_;
    HWND hwnd_ = nullptr;
    bool modal_ = false;
    INT_PTR result_ = 0;
    std::map<std::pair<int, int>, std::function<void()>> commands_;
    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> messages_;
};

}  // namespace tw::dlg
